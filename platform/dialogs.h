// The simple modal message box: the text, one OK button and the program file's
// name without extension as caption. One seam, so tests record the texts
// instead of blocking on a modal loop.
#pragma once

#include <functional>
#include <string>

namespace platform {

void ShowMessage(const std::string& text);

// A question with Yes and No (No the default); true for Yes.
bool AskYesNo(const std::string& text);

using MessageSink = std::function<void(const std::string& text)>;
// Replaces the modal box (pass nullptr to restore it); returns the previous sink.
MessageSink SetMessageSink(MessageSink sink);
using QuestionSink = std::function<bool(const std::string& text)>;
QuestionSink SetQuestionSink(QuestionSink sink);

}  // namespace platform
