#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "ui/menus/modals/ModalParameters.h"

#include <map>
#include <vector>

namespace Torvane {

class ModalWindow;

// The window templates, by type. The first template of a type wins.
class ModalLibrary : public Asset {
public:
    void Describe(Fields& f) override;
    void Init();

    // Null, after a message, for an undefined or unknown type.
    Ref<ModalWindow> FindModalPrefab(const ModalParameters& parameters) const;

private:
    std::vector<Ref<ModalWindow>> modalWindows;
    std::map<ModalType, Ref<ModalWindow>> modalWindowsDictionary;
};

} // namespace Torvane
