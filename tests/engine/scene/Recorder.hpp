/*
 * Lets lifecycle tests compare whole call sequences as plain strings. The handlers all go through
 * Rec, which appends one "who.what" entry to a Journal that several recorders can share, so calls
 * on different objects keep their relative order.
 */
#pragma once
// A component that writes each lifecycle call it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef::test {

struct Journal {
    std::vector<std::string> calls;
    void Add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
    void Clear() { calls.clear(); }
};

class Recorder : public Component {
    EF_COMPONENT(Recorder)
  public:
    // Not owned, so it must outlive the recorder; while null, calls go unrecorded.
    Journal* journal = nullptr;
    std::string label;
    bool recordFrames = false;  // FixedUpdate/Update/LateUpdate are noisy; off unless asked

    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override {
        if (recordFrames) Rec("FixedUpdate");
    }
    void Update() override {
        if (recordFrames) Rec("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Rec("LateUpdate");
    }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }

  private:
    void Rec(const char* what) {
        // The name is looked up at each call: an unlabelled recorder on "A" writes "A.Awake".
        if (journal) journal->Add(label.empty() ? gameObject().name : label, what);
    }
};

}  // namespace ef::test
