// The batch without a window.

#include "batch.h"

#include <QtTest>

class BatchTest : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() { }
};

QTEST_GUILESS_MAIN(BatchTest)
#include "tst_batch.moc"
