#include "scenes/ResultScenes.h"
#include <string>
#include "platform/core/Runtime.h"
#include "scenes/PlainResultScreen.h"
#include "scenes/PlainText.h"

namespace {
void assemble(kv::Runtime& rt, const std::string& title) {
    auto& root = rt.create("ResultScreen");
    auto& screen = root.add<PlainResultScreen>();
    screen.title = title;
    auto line = [&](const char* name) { return rt.create(name, &root).add<PlainText>().ref<PlainText>(); };
    screen.titleText = line("TextoTitulo");
    screen.platinumText = line("TextoPL");
    screen.hexaText = line("TextoHX");
}
}  // namespace

void ResultScenes::registerAll(kv::Runtime& rt) {
    rt.registerScene(kLevelWon, "Level won", [](kv::Runtime& r) { assemble(r, "Level complete"); });
    rt.registerScene(kLevelFailed, "Level failed", [](kv::Runtime& r) { assemble(r, "Level failed"); });
}
