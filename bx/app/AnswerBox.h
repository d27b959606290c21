#pragma once

#include <string>

// A box the player is shown about a game-server answer: the dialog, and the
// text of its message element, given either as a text (set as it is, never
// read as a key or a format) or as a key of strings.xml. The GUI shows it
// with BX::ShowAnswerBox.
struct AnswerBox
{
    std::string Dialog = "messagebox";
    std::string TextElement;     // empty: the dialog keeps the text it holds
    std::u16string Text;
    std::string TranslationKey;  // used when not empty, in place of Text

    bool operator==(const AnswerBox&) const = default;
};
