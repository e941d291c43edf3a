// Record files as read from disk: any bytes, in either encoding.
#include "FuzzFolder.h"

#include "platform/TextCodec.h"
#include "store/RecordFile.h"

#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    enterFuzzFolder();
    const QString path = QStringLiteral("records.dat");
    writeBytes(path, reinterpret_cast<const char *>(data), size);
    QList<Record> records;
    QByteArray raw;
    FUZZ_REQUIRE(readRecordFile(path, records, &raw));
    FUZZ_REQUIRE(raw == QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    // What is written back from the text read decodes to the same text.
    const QString text = decodeRecordText(raw);
    FUZZ_REQUIRE(decodeRecordText(encodeRecordText(text)) == text);
    FUZZ_REQUIRE(parseRecords(text).size() == records.size());

    // UTF-8 without a byte-order mark: the scan over the bytes as read finds
    // the same records as the scan over the decoded text.
    if (raw.isValidUtf8() && !raw.startsWith("\xEF\xBB\xBF")) {
        // A byte-order mark inside the text is a character of its field there.
        QStringDecoder field(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                       | QStringDecoder::Flag::ConvertInitialBom);
        qsizetype at = 0;
        scanRecords(QByteArrayView(raw), [&](const RecordBytes &bytes) {
            FUZZ_REQUIRE(at < records.size());
            const Record &record = records[at++];
            FUZZ_REQUIRE(bytes.complete == record.complete);
            FUZZ_REQUIRE(bytes.fields.size() == record.fields.size());
            for (qsizetype i = 0; i < bytes.fields.size(); ++i)
                FUZZ_REQUIRE(QString(field(bytes.fields[i])) == record.fields[i]);
        });
        FUZZ_REQUIRE(at == records.size());
    }

    // A record written from the fields read is read back with the same fields;
    // a double quote inside a field is stored as a single quote.
    for (const Record &record : std::as_const(records)) {
        QString line;
        RecordLine out(line);
        QStringList expected;
        for (const QString &field : record.fields) {
            out.text(field);
            expected << QString(field).replace(u'"', u'\'');
        }
        out.end();
        const QList<Record> again = parseRecords(line);
        FUZZ_REQUIRE(again.size() == 1 || (again.isEmpty() && expected == QStringList{QString()}));
        if (!again.isEmpty()) {
            FUZZ_REQUIRE(again.first().complete);
            FUZZ_REQUIRE(again.first().fields == expected);
        }
    }
    return 0;
}
