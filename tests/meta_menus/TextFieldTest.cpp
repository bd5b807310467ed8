/*
 * Types into a text field in an otherwise empty scene and checks the text it leaves in its linked
 * label. Keys reach the field through the runtime's keyboard state, one frame per call of the
 * helper. The field must be given focus first, or the keys are dropped.
 */
#include <gtest/gtest.h>
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "scenes/kit/TextField.h"

namespace {

struct Field {
    kv::Runtime rt;
    TextField* field = nullptr;
    kv::Text* value = nullptr;
    Field() {
        rt.registerScene(0, "Form", [](kv::Runtime&) {});
        rt.loadSceneNow(0);
        auto& o = rt.create("emailInput");
        auto& v = rt.create("Value", &o).add<kv::Text>();
        field = &o.add<TextField>();
        field->value = v.ref<kv::Text>();
        value = &v;
        rt.frame(1.0 / 60);
    }
    // Clears the keyboard after its single frame, so that later frames do not see the same keys
    // again.
    void type(const std::string& text, int backspaces = 0, bool enter = false) {
        kv::KeyboardState k;
        k.typed = text;
        k.backspaces = backspaces;
        k.enter = enter;
        rt.setKeyboard(k);
        rt.frame(1.0 / 60);
        rt.setKeyboard({});
    }
};

}  // namespace

TEST(TextField, TypesOnlyWhileFocusedAndErasesWholeCharacters) {
    Field f;
    f.type("ignored");
    EXPECT_EQ(f.value->text, "");
    f.field->focus();
    f.type("jos\xC3\xA9@x");  // an accented letter is two bytes
    // Two backspaces in one frame take the x and the @; the next single one takes both bytes of
    // the accented letter.
    f.type("", 2);
    EXPECT_EQ(f.value->text, "jos\xC3\xA9");
    f.type("", 1);
    EXPECT_EQ(f.value->text, "jos");
    f.type("\t\n", 0, true);
    EXPECT_EQ(f.value->text, "jos") << "no control characters";
    EXPECT_FALSE(f.field->focused()) << "Enter lets go of the keyboard";
    f.type("more");
    EXPECT_EQ(f.value->text, "jos");
}

TEST(TextField, StopsAtItsLengthLimit) {
    Field f;
    f.field->focus();
    // The text arrives in one frame and is cut at the limit, not refused whole.
    f.type(std::string(TextField::kMaxLength + 10, 'a'));
    EXPECT_EQ(f.value->text.size(), TextField::kMaxLength);
}
