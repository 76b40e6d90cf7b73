// The production dialogue's answers from the test firmware, decoded from
// Windows-1251: whatever the line says, the dialogue goes on, aborts or ends.
// The first byte picks the model (plain flow, key flow, meter board), the
// second cuts the rest into reads of that many bytes.
#include "production/line/ProductionTestDialogue.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A line the harness fills: the dialogue reads what was fed and writes into nothing.
class FuzzLine : public QIODevice
{
public:
    void feed(const QByteArray& bytes) { incoming += bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return incoming.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const int count = int(qMin<qint64>(maxSize, incoming.size()));
        std::copy_n(incoming.constData(), count, data);
        incoming.remove(0, count);
        return count;
    }
    qint64 writeData(const char*, qint64 size) override { return size; }

private:
    QByteArray incoming;
};

class NoLabels : public LabelRequestSink
{
public:
    bool ready() const override { return true; }
    bool print(const LabelRequest&) override { return true; }
};

const EDeviceType models[] = {PK20, PK20_RX, PK20_ORBA, TH31, EMBX, GZE1, PK28_232, HB6};

QString keysPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("keys.txt"));
}

// Two unused records, so that a key is there to take in every run.
void writeKeys()
{
    QFile file(keysPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (int record = 1; record <= 2; ++record)
        file.write(QStringLiteral("%1 70B3D5E75E0000%2 70B3D5E75E000000 "
                                  "000102030405060708090A0B0C0D0E0F\n")
                       .arg(record, 8, 10, QLatin1Char('0'))
                       .arg(record, 2, 10, QLatin1Char('0'))
                       .toLatin1());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static FuzzLine line;
    static QTimer answerTimer;
    static QTimer connectionTimer;
    static NoLabels labels;
    static ProductionTestDialogue dialogue(line, answerTimer, connectionTimer, labels);
    static const bool once = [] {
        dialogue.setPortOpener([] { return line.isOpen() || line.open(QIODevice::ReadWrite); });
        dialogue.setKeysFilePath(keysPath());
        dialogue.setLockWaitMs(0);
        return true;
    }();
    (void)once;
    const EDeviceType model = models[data[0] & 7];
    if (ProductionTestDialogue::programsKeys(model))
        writeKeys();
    dialogue.setModel(model, EDeviceType(40 + (data[0] >> 3) % 6));
    dialogue.start();
    const QByteArray answers = FuzzSupport::bytes(data + 2, size - 2);
    const int chunk = data[1] + 1;
    for (int offset = 0; offset < answers.size(); offset += chunk) {
        line.feed(answers.mid(offset, chunk));
        dialogue.readAvailable();
    }
    return 0;
}
