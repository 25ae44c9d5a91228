#include "crash/CrashEvent.h"

#include <gtest/gtest.h>

namespace pointloom {
namespace {

TEST(SentryDSN, TakesKeyHostAndFirstPathComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://key@collector.example/42", "https://collector.example/api/42/envelope/"},
        {"http://key@collector.example/42", "http://collector.example/api/42/envelope/"},
        {"//key@collector.example/42", "https://collector.example/api/42/envelope/"},
        {"https://key@collector.example:9000/42", "https://collector.example/api/42/envelope/"},
        {"https://key@collector.example/42/more?x=1#y", "https://collector.example/api/42/envelope/"},
        {"https://key@collector.example//42", "https://collector.example/api/42/envelope/"},
        {"https://key:secret@collector.example/42", "https://collector.example/api/42/envelope/"},
        {"https://key@[::1]/42", "https://[::1]/api/42/envelope/"},
    };
    for (const auto& [text, url] : cases) {
        SCOPED_TRACE(text);
        const auto dsn = SentryDSN::parse(QString::fromLatin1(text));
        ASSERT_TRUE(dsn);
        EXPECT_EQ(dsn->envelopeURL.toString(QUrl::FullyEncoded).toStdString(), url);
        EXPECT_EQ(dsn->publicKey, QStringLiteral("key"));
        EXPECT_EQ(dsn->rawDSN, QString::fromLatin1(text));
    }
}

TEST(SentryDSN, RefusesWhatLacksAPartOrCouldNotStandInAHeader) {
    const char* cases[] = {
        "",
        "collector.example/42",
        "https://collector.example/42",
        "https://@collector.example/42",
        "https://key@/42",
        "https://key@collector.example",
        "https://key@collector.example/",
        "https://key@collector.example///",
        "file://key@collector.example/42",
        "javascript:alert(1)",
        "https://key@collector.example/42\r\nX: y",
        "https://k\"ey@collector.example/42",
        "https://k%0d%0aX:y@collector.example/42",
        "https://key,a=b@collector.example/42",
        "https://key@collector.example/4 2",
        "https://key@bad host/42",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SentryDSN::parse(QString::fromLatin1(text)));
    }
}

}
}
