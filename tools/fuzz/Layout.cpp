#include "engine/ui/LayoutLoader.h"
#include "fuzz/Rig.h"

/// The input is a layout file, which may include the game's own layouts and, as "Input", itself.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr auto File = "UINode/Input.csb";
    fuzz::Rig& rig = fuzz::Rig::get();
    rig.allowMissingPictures = true;
    try {
        engine::layouts().define(File, {data, data + size});
        rig.show(engine::layouts().load(File));
    } catch (const engine::LayoutError&) {
        // The one way in which a layout may fail.
    }
    return 0;
}
