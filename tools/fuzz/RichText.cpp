#include "frameworks/ui/RichText.h"

#include "fuzz/Rig.h"

/// The input is markup. The parity of its length decides whether lines are broken.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Rig& rig = fuzz::Rig::get();
    rig.allowMissingPictures = true;
    auto text = std::make_unique<frameworks::RichText>(
        frameworks::RichTextParams{.maxWidth = 300, .autoLine = size % 2 == 0, .text = {data, data + size}});
    text->setPosition({100, 1000});
    rig.show(std::move(text));
    return 0;
}
