/*
 * Chooses between a reload and a message when a page's process dies, and builds that message as
 * HTML.
 */
#include "DyingPage.h"

#include <QString>
#include <QUrl>

DeathResponse RespondToDeath(std::optional<std::chrono::milliseconds> sinceLastDeath)
{
    // A death 9,999 ms after the last gives the message; one at 10,000 ms, or a first one,
    // reloads.
    return sinceLastDeath && *sinceLastDeath < ShortWhile ? DeathResponse::ShowMessage : DeathResponse::Reload;
}

// In the colours and type of the study pages.
QString CouldNotShowPage(const QUrl &page)
{
    // Escaped after encoding, so that an & or a quote in the address cannot break the href.
    return uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>页面无法显示</title>
<style>
body { margin: 0; background: #f4f7fb; color: #333; font-size: 14px; line-height: 1.8;
       font-family: "SimSun", "AR PL UMing CN", "WenQuanYi Zen Hei", serif; }
h1 { margin: 0; padding: 10px 20px; background: #2b6cb0; color: #fff; font-size: 20px; }
.box { margin: 16px 20px; padding: 6px 14px; background: #fff; border: 1px solid #c9d6e6; }
a { color: #1f5fa8; }
</style></head>
<body>
<h1>页面无法显示</h1>
<div class="box">
<p>这一页没能显示出来。可以再试一次，或从左边的目录另选一页。</p>
<p><a id="retry" href="%1">再试一次</a></p>
</div>
</body></html>)"_qs.arg(page.toString(QUrl::FullyEncoded).toHtmlEscaped());
}
