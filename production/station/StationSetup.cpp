#include "production/station/StationSetup.h"

#include "production/labels/LabelQrForm.h"
#include "production/ledger/LedgerUrl.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

constexpr qint64 LargestSetup = 1 << 20;

QString translated(const char* text)
{
    return QCoreApplication::translate("StationSetup", text);
}

QJsonArray pair(double first, double second)
{
    return QJsonArray{first, second};
}

QJsonObject toJson(const StationSetup& setup)
{
    const ProductionSettings& production = setup.production;
    const LabelPrinterSettings& printer = production.frontPrinter;
    QJsonObject paper;
    for (auto entry = setup.paperByModel.cbegin(); entry != setup.paperByModel.cend(); ++entry)
        paper.insert(QString::number(entry.key()),
                     pair(entry.value().width(), entry.value().height()));
    const KeySourceChoice& keys = production.keySource;
    const LabelQrForm& qr = production.labelQr;
    return QJsonObject{
        {"version", StationSetup::Version},
        {"station", production.stationName},
        {"printer",
         QJsonObject{{"name", printer.printerName},
                     {"paper_mm", pair(printer.paperSize.width(), printer.paperSize.height())},
                     {"margins_mm", QJsonArray{printer.marginTop, printer.marginBottom,
                                               printer.marginLeft, printer.marginRight}}}},
        {"paper_by_model_mm", paper},
        {"keys", QJsonObject{{"source", keys.ledger ? "ledger" : "file"},
                             {"file", setup.keysFile},
                             {"ledger_url", keys.ledgerUrl},
                             {"kek_path", keys.kekPath},
                             {"warn_below", keys.warnBelow}}},
        {"scan_labels_back", production.labelScan.scanBack},
        {"scanner_port", production.labelScan.scannerPort},
        {"label_qr", QJsonObject{{"form", qr.kind == LabelQrForm::Tr005 ? "tr005" : "identity"},
                                 {"profile_id", qr.profileId},
                                 {"no_keys_on_labels", !qr.keysOnLabels}}}};
}

// Reads the fields one by one; the first that is missing or of the wrong kind
// makes the whole file refused.
class Reader
{
public:
    QString problem;

    QJsonValue field(const QJsonObject& object, const char* name, QJsonValue::Type type)
    {
        const QJsonValue value = object.value(QLatin1String(name));
        if (problem.isEmpty() && value.type() != type)
            problem =
                translated(QT_TRANSLATE_NOOP("StationSetup",
                                             "the field \"%1\" is missing or of the wrong kind"))
                    .arg(QLatin1String(name));
        return value;
    }
    QString text(const QJsonObject& object, const char* name)
    {
        return field(object, name, QJsonValue::String).toString();
    }
    QJsonObject object(const QJsonObject& object, const char* name)
    {
        return field(object, name, QJsonValue::Object).toObject();
    }
    bool flag(const QJsonObject& object, const char* name)
    {
        return field(object, name, QJsonValue::Bool).toBool();
    }
    double number(const QJsonObject& object, const char* name)
    {
        return field(object, name, QJsonValue::Double).toDouble();
    }
    QSizeF size(const QJsonValue& value, const QString& name)
    {
        const QJsonArray array = value.toArray();
        if (array.size() == 2 && array[0].isDouble() && array[1].isDouble() &&
            array[0].toDouble() > 0 && array[1].toDouble() > 0)
            return {array[0].toDouble(), array[1].toDouble()};
        if (problem.isEmpty())
            problem = translated(QT_TRANSLATE_NOOP("StationSetup",
                                                   "\"%1\" is not a paper size in millimetres"))
                          .arg(name);
        return {};
    }
};

std::optional<StationSetup> fromJson(const QJsonObject& json, QString* error)
{
    Reader read;
    StationSetup setup;
    ProductionSettings& production = setup.production;
    production.stationName = read.text(json, "station");

    const QJsonObject printer = read.object(json, "printer");
    LabelPrinterSettings& front = production.frontPrinter;
    front.printerName = read.text(printer, "name");
    const QJsonArray paper = read.field(printer, "paper_mm", QJsonValue::Array).toArray();
    // A printer never chosen keeps the printer's own paper (-1 x -1).
    front.paperSize =
        paper == pair(-1, -1) ? QSizeF(-1, -1) : read.size(paper, QStringLiteral("paper_mm"));
    const QJsonArray margins = read.field(printer, "margins_mm", QJsonValue::Array).toArray();
    if (margins.size() == 4) {
        front.marginTop = margins[0].toDouble();
        front.marginBottom = margins[1].toDouble();
        front.marginLeft = margins[2].toDouble();
        front.marginRight = margins[3].toDouble();
    } else if (read.problem.isEmpty()) {
        read.problem = translated(
            QT_TRANSLATE_NOOP("StationSetup", "\"margins_mm\" does not hold four margins"));
    }
    const QJsonObject papers = read.object(json, "paper_by_model_mm");
    for (auto entry = papers.constBegin(); entry != papers.constEnd(); ++entry) {
        bool isModel = false;
        const int model = entry.key().toInt(&isModel);
        if (!isModel && read.problem.isEmpty())
            read.problem =
                translated(QT_TRANSLATE_NOOP("StationSetup", "\"%1\" is not a model code"))
                    .arg(entry.key());
        setup.paperByModel.insert(model, read.size(entry.value(), entry.key()));
    }

    const QJsonObject keys = read.object(json, "keys");
    KeySourceChoice& source = production.keySource;
    const QString kind = read.text(keys, "source");
    source.ledger = kind == QLatin1String("ledger");
    setup.keysFile = read.text(keys, "file");
    source.ledgerUrl = read.text(keys, "ledger_url");
    source.kekPath = read.text(keys, "kek_path");
    source.warnBelow = int(read.number(keys, "warn_below"));
    if (read.problem.isEmpty() && !source.ledger && kind != QLatin1String("file"))
        read.problem = translated(QT_TRANSLATE_NOOP(
                                      "StationSetup",
                                      "the key source \"%1\" is neither \"file\" nor \"ledger\""))
                           .arg(kind);
    QString urlProblem;
    if (read.problem.isEmpty() && source.ledger && !LedgerUrl::parse(source.ledgerUrl, &urlProblem))
        read.problem =
            translated(QT_TRANSLATE_NOOP("StationSetup", "the ledger's URL is refused: %1"))
                .arg(urlProblem);

    production.labelScan.scanBack = read.flag(json, "scan_labels_back");
    production.labelScan.scannerPort = read.text(json, "scanner_port");

    const QJsonObject qr = read.object(json, "label_qr");
    const QString form = read.text(qr, "form");
    LabelQrForm& labelQr = production.labelQr;
    labelQr.kind = form == QLatin1String("tr005") ? LabelQrForm::Tr005 : LabelQrForm::Identity;
    labelQr.profileId = read.text(qr, "profile_id").toUpper();
    labelQr.keysOnLabels = !read.flag(qr, "no_keys_on_labels");
    if (read.problem.isEmpty() && form != QLatin1String("identity") &&
        form != QLatin1String("tr005"))
        read.problem =
            translated(
                QT_TRANSLATE_NOOP("StationSetup",
                                  "the label QR form \"%1\" is neither \"identity\" nor \"tr005\""))
                .arg(form);
    if (read.problem.isEmpty() && !LabelQrText::isProfileId(labelQr.profileId))
        read.problem =
            translated(QT_TRANSLATE_NOOP("StationSetup",
                                         "the profile id \"%1\" is not 8 hexadecimal digits"))
                .arg(labelQr.profileId);

    if (!read.problem.isEmpty()) {
        *error = read.problem;
        return std::nullopt;
    }
    return setup;
}

} // namespace

LabelPrinterSettings StationSetup::printerFor(int model) const
{
    LabelPrinterSettings printer = production.frontPrinter;
    printer.paperSize = paperByModel.value(model, printer.paperSize);
    return printer;
}

namespace StationSetupFile {

bool save(const QString& path, const StationSetup& setup, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(toJson(setup)).toJson()) >= 0 &&
        file.commit())
        return true;
    *error = file.errorString();
    return false;
}

std::optional<StationSetup> load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    if (file.size() > LargestSetup) {
        *error =
            translated(QT_TRANSLATE_NOOP("StationSetup", "it is too large to be a station setup"));
        return std::nullopt;
    }
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject()) {
        *error = translated(
            QT_TRANSLATE_NOOP("StationSetup", "it is not a station setup (damaged JSON)"));
        return std::nullopt;
    }
    const QJsonValue version = document.object().value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() < 1 ||
        version.toDouble() != double(version.toInt())) {
        *error = translated(QT_TRANSLATE_NOOP("StationSetup", "it has no version number"));
        return std::nullopt;
    }
    if (version.toInt() > StationSetup::Version) {
        *error = translated(QT_TRANSLATE_NOOP(
                                "StationSetup",
                                "it was saved by a newer version (setup version %1; this program "
                                "reads up to %2)"))
                     .arg(version.toInt())
                     .arg(StationSetup::Version);
        return std::nullopt;
    }
    return fromJson(document.object(), error);
}

} // namespace StationSetupFile
