#pragma once

#include "production/line/LabelRequest.h"

#include <QList>

// Keeps the dialogue's label orders instead of printing them.
class RecordingLabelSink : public LabelRequestSink
{
public:
    bool ready() const override { return isReady; }
    bool print(const LabelRequest& request) override
    {
        requests.append(request);
        return printSucceeds;
    }
    bool unreadable() const override { return !printSucceeds && labelUnreadable; }

    bool isReady = true;
    bool printSucceeds = true;
    bool labelUnreadable = false; // why a print fails
    QList<LabelRequest> requests;
};
