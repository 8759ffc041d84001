#pragma once
// A DrawList on a software surface, with no scene or render system: how the interface module
// uses the drawing primitives in its own tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawList.hpp"
#include "engine/render/SdlRenderBackend.hpp"

namespace ef::test {

struct SoftwareCanvas {
    std::unique_ptr<SdlRenderBackend> backend;
    std::unique_ptr<DrawList> list;
    SoftwareCanvas(int w, int h) {
        auto b = SdlRenderBackend::CreateSoftware(w, h);
        EXPECT_TRUE(b.ok()) << b.error();
        backend = b.take();
        list = std::make_unique<DrawList>(*backend);
        backend->BeginFrame(Color::Black());
    }
    Image Pixels() {
        list->Flush();
        Image img;
        EXPECT_TRUE(backend->ReadPixels(img));
        return img;
    }
};

}  // namespace ef::test
