// The simple modal boxes, captioned with the program file's name without
// extension: a message with one OK button, and a question with two answers.
// Seams, so tests record the texts (and answer the questions) instead of
// blocking on a modal loop.
#pragma once

#include <functional>
#include <string>

namespace platform {

void ShowMessage(const std::string& text);

// A question with Yes and No (No the default); true for Yes.
bool AskYesNo(const std::string& text);
// A question with two buttons named for their answers; true for answer. The
// other, safe_answer, is the default, and what Escape or closing the box gives.
bool Ask(const std::string& text, const std::string& answer, const std::string& safe_answer);

using MessageSink = std::function<void(const std::string& text)>;
// Replaces the modal box (pass nullptr to restore it); returns the previous sink.
MessageSink SetMessageSink(MessageSink sink);
using QuestionSink = std::function<bool(const std::string& text)>;
QuestionSink SetQuestionSink(QuestionSink sink);

}  // namespace platform
