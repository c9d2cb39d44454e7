#pragma once

#include "engine/content/FieldSource.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>

namespace Torvane {

// Makes inactive hierarchies, from data or from an original. All objects and components exist before any field is
// filled, so that references can point anywhere.
class SceneBuilder {
public:
    // The name is the top object's and the tuning group, unless the data gives others.
    SceneBuilder(const Data& data, std::string fileName, std::string name);

    std::unique_ptr<SceneObject> MakeObjects();
    void FillFields(SceneObject& top);

    static Ref<SceneObject> Instantiate(const SceneObject& original, const Placement& placement);

private:
    std::unique_ptr<SceneObject> MakeObject(const FieldSource& node, std::string objectName);
    void MakeComponent(SceneObject& object, std::string_view key, const FieldSource& source);
    void Fill(SceneObject& object, const FieldSource& node);
    static std::unique_ptr<SceneObject> MakeCopy(const SceneObject& original, CopyMap& copies);
    static void CopyFields(SceneObject& copy, const SceneObject& original, const CopyMap& copies);
    static void Validate(SceneObject& object);

    const Data& data;
    std::string name;
    FileScope scope;
};

} // namespace Torvane
