#include "app/base/richlabel/RichLabel.h"

#include "fuzz/Rig.h"

/// The input is markup, as the notice board gets it from the backend.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Rig& rig = fuzz::Rig::get();
    auto label = std::make_unique<client::RichLabel>(client::RichLabel::noteStyle(30, 400));
    label->setPosition({100, 1000});
    label->setString({data, data + size});
    label->setMaxWidth(90);
    rig.show(std::move(label));
    return 0;
}
