// Where runs write and how results reach their names.

#include "outputfile.h"

#include <QtTest>

class OutputFileTest : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() { }
};

QTEST_GUILESS_MAIN(OutputFileTest)
#include "tst_outputfile.moc"
