#include "tests/support/DevsimTrace.h"

QList<DevsimTrace::Trace> DevsimTrace::received(int type) const
{
    QList<Trace> selected;
    for (const Trace& trace : traces) {
        if (!trace.line.startsWith(QLatin1String("rx ")))
            continue;
        if (type < 0 || trace.line.section(QLatin1Char(' '), 1, 1).toInt() == type)
            selected.append(trace);
    }
    return selected;
}

QStringList DevsimTrace::take()
{
    QStringList lines;
    for (; taken < traces.size(); ++taken)
        lines.append(traces.at(taken).line);
    return lines;
}
