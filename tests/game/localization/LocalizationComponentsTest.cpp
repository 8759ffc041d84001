/*
 * Checks how translations reach the labels and how the system's locale chooses the language. The
 * fixture builds a runtime with one empty scene over the small scratch table. Labels made there
 * carry a UICustomLocalize that writes into the Text beside it, while a LanguageManager added to
 * the scene picks the language from the locale variables, stores it and serves lookups from the
 * same table.
 */
#include "tests/game/localization/LocalizationFixture.hpp"
#include "tests/support/LocaleEnvironment.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/localization/SystemLanguage.hpp"
#include "game/localization/UICustomLocalize.hpp"

namespace ef::game::test {
namespace {

using ef::test::LocaleEnvironment;

// The table is written before the runtime exists. The destructor releases the runtime by hand
// because members are destroyed in reverse order and env, declared last, would otherwise go first;
// the base class resets the statics after that.
class localization_Components : public LocalizationFixture {
  protected:
    localization_Components() {
        UseScratchContent();
        WriteScratch("Language.xml", kSmallTable);
        rt = std::make_unique<ef::Runtime>();
        rt->scenes().Register(0, "Test", [](ef::Scene&) { return ef::Status{}; });
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
    }
    ~localization_Components() override { rt.reset(); }

    ef::Scene& scene() { return *rt->scenes().activeScene(); }
    ef::ui::Text* Label(const char* authored, const char* key) {
        ef::GameObject* go = scene().CreateGameObject("Label");
        auto* text = go->AddComponent<ef::ui::Text>();
        text->text = authored;
        // The key is set once the component has been added, so whatever it does while being added
        // does not see this key yet.
        go->AddComponent<UICustomLocalize>()->key = key;
        return text;
    }

    std::unique_ptr<ef::Runtime> rt;
    LocaleEnvironment env;
};

TEST_F(localization_Components, LabelsTakeTheirTranslationOnStartAndOnEachEnable) {
    CustomLocalization::SetLanguage("Portuguese");
    ef::ui::Text* play = Label("Play", "Play");
    ef::ui::Text* unknown = Label("Authored", "Nope");
    ef::ui::Text* keyless = Label("Authored", "");
    EXPECT_EQ(play->text, "Play");  // nothing before it starts
    rt->RunFrames(1);
    EXPECT_EQ(play->text, "Toque para jogar");
    EXPECT_EQ(unknown->text, "Authored");  // an empty translation keeps the authored text
    EXPECT_EQ(keyless->text, "Authored");

    CustomLocalization::SetLanguage("English");
    // Switching the object off and on runs the enable step, which reads the new language.
    play->gameObject().SetActive(false);
    play->gameObject().SetActive(true);
    EXPECT_EQ(play->text, "Tap to play");

    // An empty value leaves the text alone, while "Go!" is written as given.
    play->gameObject().GetComponent<UICustomLocalize>()->SetValue("");
    EXPECT_EQ(play->text, "Tap to play");
    play->gameObject().GetComponent<UICustomLocalize>()->SetValue("Go!");
    EXPECT_EQ(play->text, "Go!");
}

TEST_F(localization_Components, TheSystemLanguageChoosesTheColumn) {
    struct Case {
        const char* var;
        const char* value;
        const char* language;
        const char* play;
    };
    const Case cases[] = {
        {"LANG", "pt_BR.UTF-8", "Portuguese", "Toque para jogar"},
        {"LANG", "vi_VN.UTF-8", "VietNamese", "Chạm để chơi"},
        {"LC_ALL", "pt_PT", "Portuguese", "Toque para jogar"},
        {"LANG", "en_GB.UTF-8", "English", "Tap to play"},
        {"LANG", "de_DE.UTF-8", "Chinese", "点击开始"},  // every other language
        {"LANG", "zh_CN.UTF-8", "Chinese", "点击开始"},
        {"LANG", "C", "Chinese", "点击开始"},
    };
    // The interface's own language next to the three translations, as the shipped table has it.
    WriteScratch("Language.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Localization>
  <Row key="KEY"><C>Chinese</C><E>English</E><P>Portuguese</P><V>VietNamese</V></Row>
  <Row key="Play"><C>点击开始</C><E>Tap to play</E><P>Toque para jogar</P><V>Chạm để chơi</V></Row>
</Localization>
)");
    for (const Case& c : cases) {
        // Each case starts without a loaded table or a stored language, so that the locale decides
        // and nothing carries over from the case before. The manager makes its choice while it is
        // being added: no frame runs before the checks.
        CustomLocalization::Reset();
        ef::Prefs::DeleteAll();
        env.Set(c.var, c.value);
        scene().CreateGameObject("LanguageManager")->AddComponent<LanguageManager>();
        EXPECT_EQ(CustomLocalization::language(), c.language) << c.value;
        EXPECT_EQ(ef::Prefs::GetString("Language"), c.language) << c.value;
        EXPECT_EQ(LanguageManager::Get("Play"), c.play) << c.value;
        ::unsetenv(c.var);
    }
}

TEST_F(localization_Components, LocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt", SystemLanguage::Portuguese},
        {"Portuguese_Brazil.1252", SystemLanguage::Portuguese},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"VI", SystemLanguage::Vietnamese},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"fr_FR@euro", SystemLanguage::Other},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    // Letter case, region and encoding do not matter: "VI" and "vi_VN" are one language. A full
    // name such as "Portuguese_Brazil.1252" is accepted too. French, a real language without a
    // value of its own here, gives Other, while C, POSIX and an empty string name no language and
    // give Unknown.
    for (const Case& c : cases) EXPECT_EQ(SystemLanguageOf(c.locale), c.language) << c.locale;
}

}  // namespace
}  // namespace ef::game::test
