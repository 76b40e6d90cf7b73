#include "tests/link/FirmwareDevsimTest.h"
#include "tests/link/FirmwareTest.h"
#include "tests/link/FramerTest.h"
#include "tests/link/LinkDevsimTest.h"
#include "tests/link/OfflineTest.h"
#include "tests/link/ReceiveTest.h"
#include "tests/link/TransportTest.h"
#include "tests/link/VerifiedWriteTest.h"
#include "tests/support/RunTestClasses.h"

#include <QCoreApplication>

// The link: packing without a port, the receive side over a pseudo-terminal of
// the test's own, then whole exchanges with the simulator, over pseudo-terminals
// and, for the same results, over the in-process line.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    OfflineTest offline;
    FramerTest framer;
    ReceiveTest receive;
    LinkDevsimTest devsim;
    FirmwareTest firmware;
    FirmwareDevsimTest firmwareDevsim;
    VerifiedWriteTest verifiedWrite;
    TransportTest transport;
    return RunTestClasses::run({&offline, &framer, &receive, &devsim, &firmware, &firmwareDevsim,
                                &verifiedWrite, &transport},
                               argc, argv);
}
