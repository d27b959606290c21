/*
 * Builds one event of each of three kinds and asks it, pair by pair, whether it derives from a
 * given type; the values passed to the constructors are then read back. Exact types, bases and
 * unrelated types are mixed in the table, so both answers are covered.
 */
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/NetworkEvent.h"
#include "platform/arbor/event/SessionEvent.h"

#include <gtest/gtest.h>

namespace {

TEST(Events, KindsAreToldApartByTheirRunTimeType)
{
    const Wm3::KeyEvent key(0, Wm3::KEY_ESCAPE, u'\0', true);
    const Wm3::NetworkEvent network(nullptr, 0, u"");
    const Wm3::SessionEvent session(nullptr, 3, u"timeout");
    struct Case
    {
        const Wm3::Event* event;
        const Wm3::Rtti* type;
        bool derived;
    };
    // The network event counts as an AnswerEvent and the key event does not, so the check must
    // follow the chain of bases and not just compare exact types.
    const Case cases[] = {
        {&key, &Wm3::Event::TYPE, true},           {&key, &Wm3::KeyEvent::TYPE, true},
        {&key, &Wm3::AnswerEvent::TYPE, false},    {&network, &Wm3::AnswerEvent::TYPE, true},
        {&network, &Wm3::NetworkEvent::TYPE, true}, {&network, &Wm3::SessionEvent::TYPE, false},
        {&session, &Wm3::SessionEvent::TYPE, true}, {&session, &Wm3::NetworkEvent::TYPE, false},
        {&session, &Wm3::Event::TYPE, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.event->IsDerived(*c.type), c.derived) << c.event->GetType().GetName() << " / " << c.type->GetName();
    EXPECT_EQ(session.GetErrorCode(), 3);
    EXPECT_EQ(session.GetErrorText(), u"timeout");
    EXPECT_TRUE(key.IsReleased());
}

}  // namespace
