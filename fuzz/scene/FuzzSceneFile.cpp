// Feeds arbitrary bytes to the scene-file loader: it must answer with a message or a scene,
// never crash, leak or leave objects behind on failure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneFile.hpp"

namespace {

// The fields cover the kinds of value a scene file can carry: a float, an integer, a string, a
// vector, a reference to another component and a list of object references. Input has to name this
// class before any of these readers run.
struct Target : ef::Component {
    EF_COMPONENT(Target)
    float f = 0;
    int i = 0;
    std::string s;
    ef::Vec2 v;
    ef::Ref<Target> other;
    std::vector<ef::Ref<ef::GameObject>> list;
    void VisitFields(ef::FieldVisitor& vis) override {
        vis.Field("f", f);
        vis.Field("i", i);
        vis.Field("s", s);
        vis.Field("v", v);
        vis.Field("other", other);
        vis.Field("list", list);
        // The nested record shares the member f with the top-level field. Since it is visited
        // later, a file giving f as 1 and rec.f as 2 ends with 2.
        vis.Record("rec", [&](ef::FieldVisitor& r) { r.Field("f", f); });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The registry is global and outlives each input, so the class is registered once per process.
    static bool init = [] {
        ef::log::SetConsoleEnabled(false);
        ef::ComponentRegistry::Global().Register<Target>();
        return true;
    }();
    (void)init;
    // A new Runtime for each input keeps objects from one input out of the next, so a failure can
    // be repeated from its bytes alone.
    ef::Runtime rt;
    rt.scenes().Register(0, "F", [](ef::Scene&) { return ef::Status{}; });
    (void)rt.scenes().LoadSceneImmediate(0);
    // The dereference relies on the load above having made scene 0 active. Its builder adds
    // nothing and returns a default Status.
    ef::Scene& scene = *rt.scenes().activeScene();
    ef::SceneFileOptions opts;
    // A root that should not exist keeps prefab names in the input from pulling in files from
    // disk.
    opts.prefabRoot = "/nonexistent";
    const size_t before = scene.objectCount();
    ef::Status st = ef::LoadSceneJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "fuzz.json", scene, opts);
    // Only a refusal is held to the earlier count: if the scene had 0 objects and a refused file
    // left 3, this traps, while an accepted file may add as many as it likes.
    if (!st.ok() && scene.objectCount() != before) __builtin_trap();
    // The frame runs after a refusal too, so a scene left damaged by a failed load can show itself
    // here.
    rt.RunFrames(1);
    return 0;
}
