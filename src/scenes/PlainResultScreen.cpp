/*
 * Copies the level's winnings out of Controlador once, at start, so later changes there don't
 * reach the screen.
 */
#include "scenes/PlainResultScreen.h"
#include "scenes/PlainText.h"
#include "state/Controlador.h"

void PlainResultScreen::start() {
    platinum = Controlador::PLGanado;
    hexa = Controlador::HXGanado;
    // A text ref that is unset or whose target is gone is skipped, and the other lines still get
    // filled.
    if (auto* t = titleText.get()) t->setText(title);
    if (auto* t = platinumText.get()) t->setText("+" + std::to_string(platinum) + " PL");
    if (auto* t = hexaText.get()) t->setText("+" + std::to_string(hexa) + " HX");
}
