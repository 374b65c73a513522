/*
 * Holds the program's fixed web addresses and page paths as constants, joined from string literals
 * at compile time, so each macro must expand to a quoted literal.
 */
#include "FixedAddresses.h"

// SITE_HOST, CONSULT_URL and COUNTER_HOST come from the build (see CMakeLists.txt).
const QString HomePageUrl = QStringLiteral("http://" SITE_HOST);
const QString TextbookThreadUrl = QStringLiteral("http://" SITE_HOST "/forum.php?mod=viewthread&tid=287");
const QString ForumBoardUrl = QStringLiteral("http://" SITE_HOST "/forum.php?mod=forumdisplay&fid=134");
// Used whole, so CONSULT_URL must bring its own scheme.
const QString ConsultUrl = QStringLiteral(CONSULT_URL);
const QString CounterUrl = QStringLiteral("http://" COUNTER_HOST "/count/softcount/?证券从业资格");

const QString GuidePage = QStringLiteral("data/报考指南.htm");
const QString CoursePage = QStringLiteral("data/课程资料.htm");
const QString ContactPage = QStringLiteral("data/联系我们.htm");
