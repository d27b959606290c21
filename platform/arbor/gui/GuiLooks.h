/*
 * Constants shared by the drawing code of the GUI elements, so that a change here shows in every
 * element that uses them.
 */
#pragma once

#include "platform/arbor/gui/GuiColor.h"

namespace Wm3 {

// The colours and sizes every dialog is drawn with.
namespace GuiLooks {

constexpr GuiColor PANEL = MakeGuiColor(20, 28, 40, 225);
constexpr GuiColor PANEL_FRAME = MakeGuiColor(120, 160, 200, 255);
constexpr GuiColor TEXT = MakeGuiColor(240, 240, 240, 255);
constexpr GuiColor TEXT_GHOSTED = MakeGuiColor(130, 130, 130, 255);
constexpr GuiColor BUTTON = MakeGuiColor(52, 78, 110, 255);
constexpr GuiColor BUTTON_SELECTED = MakeGuiColor(196, 120, 28, 255);
// Also the fill of a ghosted text field and of a ghosted slider's knob.
constexpr GuiColor BUTTON_GHOSTED = MakeGuiColor(50, 54, 60, 255);
constexpr GuiColor FOCUS = MakeGuiColor(255, 220, 80, 255);
constexpr GuiColor FIELD = MakeGuiColor(245, 245, 240, 255);
constexpr GuiColor FIELD_TEXT = MakeGuiColor(20, 20, 20, 255);
constexpr GuiColor TRACK = MakeGuiColor(70, 80, 95, 255);
constexpr GuiColor KNOB = MakeGuiColor(230, 160, 40, 255);
// The thickness of the focus frame, in pixels.
constexpr float FRAME = 2.0f;
// Keeps a field's text and cursor off its edges.
constexpr float INSET = 8.0f;
constexpr int FONT_SIZE = 20;

}  // namespace GuiLooks

}  // namespace Wm3
