// Record files as read from disk: any bytes, in either encoding.
#include "FuzzFolder.h"

#include "platform/TextCodec.h"
#include "store/RecordFile.h"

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
