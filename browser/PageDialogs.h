#pragma once

#include <QString>

#include <optional>

class QWidget;

// A page's alert, confirm and prompt: modal to the window, captioned with
// the application's title, with the page's message as plain text (never
// read as markup) and buttons in Chinese. Each returns when answered.
void ShowPageAlert(QWidget *window, const QString &message);
bool AskPageConfirm(QWidget *window, const QString &message);
// The text entered, or nothing when cancelled.
std::optional<QString> AskPagePrompt(QWidget *window, const QString &message, const QString &text);
