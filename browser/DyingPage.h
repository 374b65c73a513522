#pragma once

#include <chrono>
#include <optional>

class QString;
class QUrl;

// What the pane does when its page's process ends abnormally (a crash, a
// kill, memory running out): it loads the page again by itself, unless the
// process died a short while before too, when a reload would only go round.
enum class DeathResponse { Reload, ShowMessage };

inline constexpr std::chrono::seconds ShortWhile{10};

// `sinceLastDeath`: how long ago the page's process last died; nothing when
// it never has.
DeathResponse RespondToDeath(std::optional<std::chrono::milliseconds> sinceLastDeath);

// The pane's own small page saying that `page` could not be shown, with a
// link that tries it again.
QString CouldNotShowPage(const QUrl &page);
