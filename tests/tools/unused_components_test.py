#!/usr/bin/env python3
"""Runs tools/unused-components on a small tree of its own: what content names, code adds or the allow-list gives
counts as used, and only the component that has none of these is listed."""
import pathlib
import subprocess
import sys
import tempfile

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools/unused-components"

TREE = {
    "src/things/Things.h": """
namespace Torvane {
class Brazier : public Component {};
// A base that stands in content only through its kinds.
class Lamp : public Brazier {};
class Lantern final : public Lamp {};
class Spark : public Component, public IUpdateable {};
template <class T> class Holder : public Component {};
class Ember : public Holder<Ember> {};
class Coal : public Component {};
class Glaze : public Described {};
}
""",
    "src/things/Things.cpp": """
namespace Torvane {
REGISTER(Brazier);
REGISTER(Lamp);
REGISTER(Lantern);
REGISTER(Ember);
REGISTER(Glaze);
void Brazier::WhenCreated() { Host()->AddComponent<Spark>(); }
namespace Net {
class Session : public Component {};
REGISTER(Session);
} // namespace Net
}
""",
    "src/things/Spark.cpp": """
namespace Torvane {
namespace {
const char* text = "{ no scope";
}
REGISTER(Spark);
REGISTER(Coal);
}
""",
    "content/props/brazier.json": """
// A brazier, and the session that a scene holds ("//" in a text is no comment).
{ "components": { "Brazier#lit": { "note": "http://example" }, "Net::Session": {} },
  "children": { "Embers": { "components": { "Ember": {} } } } }
""",
    "tools/unused-components.allowed": "[design]\nLamp the base of Lantern\n[unplaced]\nCoal a brazier's fuel\n",
}


def run(root):
    return subprocess.run([sys.executable, TOOL, "--root", root], capture_output=True, text=True)


def main():
    with tempfile.TemporaryDirectory() as root:
        for name, text in TREE.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        failures = []
        found = run(root)
        unused = [line.split()[1] for line in found.stdout.splitlines() if line.startswith("unused:")]
        if found.returncode != 1 or unused != ["Lantern"]:
            failures.append(f"expected Lantern alone and exit code 1, got {unused} and {found.returncode}")
        if "7 registered components: 3 stand in content, 1 are added" not in found.stdout:
            failures.append("the counts are wrong")
        if "1 stand in none by design, and 1 wait" not in found.stdout:
            failures.append("the allow-list's sections are not counted apart")

        pathlib.Path(root, "content/props/lantern.json").write_text('{ "components": { "Lantern": {} } }')
        clean = run(root)
        if clean.returncode != 0 or "unused:" in clean.stdout:
            failures.append(f"a tree with every component placed should pass:\n{clean.stdout}{clean.stderr}")

        pathlib.Path(root, "tools/unused-components.allowed").write_text("[design]\nLamp\n")
        if run(root).returncode == 0:
            failures.append("an allow-list entry without its reason should be refused")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(found.stdout)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
