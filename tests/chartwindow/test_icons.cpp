// The program's icons: the frame's big and small icon 1001 and the band-line
// state icons 1002 to 1004, registered as data and shown by the platform.

#include "platform/base/iconresource.h"
#include "platform/ui/frame.h"
#include "platform/ui/icon.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProgramIcons, EveryIconIsRegisteredAndDecodes)
{
    struct Case {
        int id;
        std::vector<int> sizes;
    };
    for (const Case& c : {Case{1001, {16, 32}}, Case{1002, {16}}, Case{1003, {16}}, Case{1004, {16}}}) {
        SCOPED_TRACE(c.id);
        const TIcon icon(c.id);
        ASSERT_TRUE(icon.IsValid());
        std::vector<int> sizes;
        for (const QSize& size : icon.image().availableSizes())
            sizes.push_back(size.width());
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, c.sizes);
    }
    EXPECT_FALSE(TIcon(999).IsValid());
}

TEST(ProgramIcons, FrameCarriesBothSizesOfItsIcon)
{
    TFrameWindow frame(nullptr, "Kestrova");
    frame.setCreateHidden(true);
    EXPECT_TRUE(frame.SetIcon(1001)); // before the window exists: applied when it is made
    EXPECT_TRUE(frame.SetIconSm(1001));
    ASSERT_TRUE(frame.Create());
    const QIcon icon = frame.GetHandle()->windowIcon();
    EXPECT_EQ(icon.availableSizes().size(), 2);

    // The drawings, enlarged, for a look.
    const std::filesystem::path dir = std::filesystem::current_path() / "rendered_charts";
    std::filesystem::create_directories(dir);
    for (int id : {1001, 1002, 1003, 1004})
        TIcon(id).image().pixmap(QSize(32, 32)).toImage().scaled(128, 128).save(
            QString::fromStdString((dir / ("icon" + std::to_string(id) + ".png")).string()));
}
