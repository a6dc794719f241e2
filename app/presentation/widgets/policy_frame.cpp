/*
 * Wraps a page in whatever the machine policy demands before it is placed in the window.
 * pageUnderPolicy returns a placeholder for a module that is off, the bare page when the policy
 * has nothing to say about it, or a frame with one or two banners stacked over the page.
 * policyHoldText decides between the last two: a reason that is not empty means nothing may be
 * removed. In that case the page is built first, and then each of its clean and delete buttons
 * gets a ButtonLock.
 */
#include "presentation/widgets/policy_frame.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/icon_label.h"

namespace kelvane {
namespace {

// Keeps a button disabled whatever its page decides, and says why.
class ButtonLock : public QObject {
public:
    // The lock is a child of its button, so Qt deletes it with the button and nobody has to keep a
    // pointer to it.
    ButtonLock(QPushButton* button, QString why) : QObject(button), _why(std::move(why)) {
        button->setToolTip(_why);
        button->setEnabled(false);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends EnabledChange after the state has changed. When the page enables the button,
        // this disables it again, which sends a second EnabledChange; that one finds the button
        // disabled and the recursion ends.
        if (event->type() == QEvent::EnabledChange) {
            auto* button = static_cast<QPushButton*>(watched);
            if (button->isEnabled()) button->setEnabled(false);
        }
        // The event still reaches the button, which needs it to redraw itself.
        return false;
    }

private:
    QString _why;
};

QLabel* bannerText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("policyBanner"));
    label->setWordWrap(true);
    label->setProperty("tone", QStringLiteral("error"));
    label->setContentsMargins(24, 12, 24, 0);
    return label;
}

}  // namespace

QString policyHoldText(const MachinePolicy& policy) {
    // A problem outranks plansOnly: a policy with both set reports the problem.
    if (policy.problem) {
        return appText(policy.untrusted ? "policy.untrusted" : "policy.malformed",
                       {{QStringLiteral("reason"), QString::fromStdString(*policy.problem)}});
    }
    return policy.plansOnly ? appText("policy.plansOnly") : QString();
}

QWidget* pageUnderPolicy(const MachinePolicy& policy, const char* module, const std::function<QWidget*(QWidget*)>& make,
                         QWidget* parent) {
    if (policy.moduleOff(module)) {
        auto* off = new QWidget(parent);
        off->setObjectName(QStringLiteral("page.managed"));
        auto* column = new QVBoxLayout(off);
        column->addStretch();
        column->addWidget(new IconLabel(QStringLiteral("settings"), 64, QStringLiteral("outlineVariant"), off), 0,
                          Qt::AlignHCenter);
        auto* label = new QLabel(appText("policy.moduleOff"), off);
        label->setObjectName(QStringLiteral("policyBanner"));
        column->addWidget(label, 0, Qt::AlignHCenter);
        column->addStretch();
        return off;
    }
    const QString why = policyHoldText(policy);
    QStringList off;
    if (std::string_view(module) == "junk") {
        for (const std::string& category : policy.junkCategoriesOff) off << QString::fromStdString(category);
    }
    if (why.isEmpty() && off.isEmpty()) return make(parent);
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("page.managedFrame"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Both banners can appear at once, the categories above the reason for the hold.
    if (!off.isEmpty()) {
        column->addWidget(bannerText(
            appText("policy.categoriesOff", {{QStringLiteral("list"), off.join(QStringLiteral(", "))}}), frame));
    }
    if (why.isEmpty()) {
        column->addWidget(make(frame), 1);
        return frame;
    }
    column->addWidget(bannerText(why, frame));
    // make has to create the buttons before it returns, because the search below runs once. It
    // covers nested children, and several buttons may share a name.
    QWidget* page = make(frame);
    column->addWidget(page, 1);
    for (const char* name : {"cleanButton", "deleteButton"}) {
        for (QPushButton* button : page->findChildren<QPushButton*>(QString::fromLatin1(name))) {
            new ButtonLock(button, why);
        }
    }
    return frame;
}

}  // namespace kelvane
