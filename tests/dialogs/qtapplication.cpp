// The widgets under test need one QApplication for the whole run.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtApplication : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "leafwork_dialog_tests";
        static char *argv[] = {name, nullptr};
        mApp = new QApplication(argc, argv);
    }
    void TearDown() override { delete mApp; }

private:
    QApplication *mApp = nullptr;
};

const auto *const registered = ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
