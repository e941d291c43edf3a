/*
 * Puts texts in alphabetical order with ICU collation, or by their case-folded UTF-8 bytes when
 * there is no collator, as in the C locale. The constructor settles the locale and opens one
 * collator; keys() then packs the sort keys of a whole list into one buffer, where Keys::less
 * compares them as byte strings. compare() and inOrder() work on the texts directly, with the same
 * collator settings, so both routes give one order.
 */
#include "TextOrder.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <cstring>
#include <thread>

void TextOrder::CloseCollator::operator()(UCollator *collator) const
{
    ucol_close(collator);
}

TextOrder::TextOrder(const QLocale &locale)
{
    // The collator left null here is the switch by which the other methods choose the byte
    // comparison.
    if (locale.language() == QLocale::C)
        return;
    char id[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    // Qt names a locale with a hyphen and ICU with an underscore: "en-GB" becomes "en_GB".
    uloc_forLanguageTag(locale.bcp47Name().toLatin1().constData(), id, sizeof id, nullptr,
                        &status);
    // The id is kept because keys() opens a second collator from it on its helper thread.
    m_localeId = U_SUCCESS(status) ? QByteArray(id) : QByteArray();
    m_collator = openCollator();
}

TextOrder::~TextOrder() = default;

TextOrder::Collator TextOrder::openCollator() const
{
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(m_localeId.constData(), &status));
    if (U_FAILURE(status)) {
        // ICU calls do nothing when handed a status that already holds a failure, so it is reset
        // before the second try.
        status = U_ZERO_ERROR;
        collator.reset(ucol_open("", &status));
    }
    if (!collator)
        return collator;
    // Accents count, case does not; composed and decomposed letters are one.
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    return collator;
}

namespace {
const UChar *utf16(const QString &text)
{
    return reinterpret_cast<const UChar *>(text.utf16());
}

int32_t length(const QString &text)
{
    return int32_t(text.size());
}
} // namespace

// Appends the keys of texts[from] up to, but not including, texts[to]. Entry i of m_starts is
// where key i begins and the last entry is the end of the buffer: m_starts begins with a single 0,
// so n keys leave n + 1 entries.
void TextOrder::appendKeys(const UCollator *collator, const QStringList &texts, qsizetype from,
                           qsizetype to, Keys &keys) const
{
    keys.m_starts.reserve(keys.m_starts.size() + size_t(to - from));
    for (qsizetype i = from; i < to; ++i) {
        const QString &text = texts[i];
        const qsizetype at = keys.m_bytes.size();
        if (!collator) {
            // The C locale's keys are the folded text's own bytes.
            keys.m_bytes += text.toCaseFolded().toUtf8();
            keys.m_bytes += '\0';
        } else {
            // Most keys fit a first guess; a longer one is made again at its size.
            const int32_t guess = length(text) * 2 + 16;
            keys.m_bytes.resize(at + guess);
            auto *out = reinterpret_cast<uint8_t *>(keys.m_bytes.data() + at);
            // The return value is the full size of the key, its zero byte included, even when the
            // room was too small. For 10 UTF-16 units the guess is 36: a return of 30 trims the
            // buffer by 6 bytes, a return of 50 grows it for a second call.
            const int32_t made = ucol_getSortKey(collator, utf16(text), length(text), out, guess);
            keys.m_bytes.resize(at + made);
            if (made > guess) {
                // The resize may have moved the buffer, so the address is taken afresh instead of
                // from `out`.
                ucol_getSortKey(collator, utf16(text), length(text),
                                reinterpret_cast<uint8_t *>(keys.m_bytes.data() + at), made);
            }
        }
        keys.m_starts.push_back(quint32(keys.m_bytes.size()));
    }
}

TextOrder::Keys TextOrder::keys(const QStringList &texts) const
{
    Keys all;
    // Below this, a second thread costs more than it saves.
    constexpr qsizetype Shared = 4096;
    // hardware_concurrency() may return 0 when the count is unknown, which also keeps the work on
    // this thread.
    if (!m_collator || texts.size() < Shared || std::thread::hardware_concurrency() < 2) {
        all.m_bytes.reserve(texts.size() * 32);
        appendKeys(m_collator.get(), texts, 0, texts.size(), all);
        return all;
    }
    const qsizetype half = texts.size() / 2;
    Keys second;
    second.m_bytes.reserve(half * 32);
    // The helper writes only to `second` and this thread only to `all`; `second` may be read only
    // after join().
    std::thread helper([&] {
        // A collator serves one thread at a time.
        const Collator own = openCollator();
        appendKeys(own.get(), texts, half, texts.size(), second);
    });
    all.m_bytes.reserve(texts.size() * 32);
    appendKeys(m_collator.get(), texts, 0, half, all);
    helper.join();
    // The second half's starts count from its own buffer and must be shifted. With 100 bytes in
    // `all` and starts {0, 12, 30} in `second`, 112 and 130 are added; entry 0 is skipped because
    // the last start in `all` is already 100.
    const quint32 offset = quint32(all.m_bytes.size());
    all.m_bytes += second.m_bytes;
    for (size_t i = 1; i < second.m_starts.size(); ++i)
        all.m_starts.push_back(offset + second.m_starts[i]);
    return all;
}

bool TextOrder::Keys::less(qsizetype a, qsizetype b) const
{
    // Each key ends with a zero byte, and no key holds one before its end.
    return std::strcmp(m_bytes.constData() + m_starts[size_t(a)],
                       m_bytes.constData() + m_starts[size_t(b)])
           < 0;
}

int TextOrder::compare(const QString &a, const QString &b) const
{
    if (!m_collator)
        return std::strcmp(a.toCaseFolded().toUtf8().constData(),
                           b.toCaseFolded().toUtf8().constData());
    // The collator's comparison agrees with its keys.
    return int(ucol_strcoll(m_collator.get(), utf16(a), length(a), utf16(b), length(b)));
}

bool TextOrder::inOrder(const QStringList &texts) const
{
    // Folding once and carrying the result to the next step spares the double folding of inner
    // texts that compare() would cause. Equal neighbours count as in order.
    if (!m_collator) {
        QByteArray previous;
        for (const QString &text : texts) {
            QByteArray current = text.toCaseFolded().toUtf8();
            if (std::strcmp(previous.constData(), current.constData()) > 0)
                return false;
            previous = std::move(current);
        }
        return true;
    }
    for (qsizetype i = 1; i < texts.size(); ++i) {
        if (compare(texts[i - 1], texts[i]) > 0)
            return false;
    }
    return true;
}
