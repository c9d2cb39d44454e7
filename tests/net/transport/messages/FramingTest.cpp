/*
 * Checks how messages are framed, opened and refused. A message is its serialized payload followed
 * by a ten-byte trailer: type, content code, four bytes of session id and four of hash, low byte
 * first. The key is added to the payload and the content code, and the hash is then taken over the
 * encrypted bytes. Opening therefore has to compare the hash before it decrypts in place.
 */
#include "engine/core/Clock.h"
#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/protocol/ProtocolError.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane::NetworkBase {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes EchoEvent(const TaggedValue& payload, uint32_t sessionId, const Bytes& key) {
    return DataHandler::Serialize(payload, MessageTypeCode::Event, MessageContentCode::Echo, sessionId, key);
}

TEST(Framing, LaysTheTrailerOutAsPeersExpect) {
    // An empty dictionary is 7, 0, 0; type 2, content 5 and session 0 follow. The hash is 7 + 2 *
    // 8 + 5 * 16 = 103, or 0x67.
    EXPECT_EQ(EchoEvent(EventDictionary(), 0, {0}), (Bytes{7, 0, 0, 2, 5, 0, 0, 0, 0, 0x67, 0, 0, 0}));
    // The key runs on through the type byte, which stays in clear, to the content code.
    EXPECT_EQ(EchoEvent(EventDictionary(), 0x0102, {1, 2, 250}),
              (Bytes{8, 2, 250, 2, 7, 2, 1, 0, 0, 0xF4, 0x04, 0, 0}));

    Bytes twentyFive(25);
    twentyFive[23] = twentyFive[24] = 1;
    // The byte at index i weighs 1 << (i % 24): 1 + 2 * 2 + 3 * 4 = 17, and index 24 is back at
    // weight 1.
    EXPECT_EQ(DataHandler::GetShortHash(Bytes{1, 2, 3}), 17u);
    EXPECT_EQ(DataHandler::GetShortHash(twentyFive), (1u << 23) + 1);
}

TEST(Framing, OpensWhatItFramedAndNothingDamaged) {
    const EventDictionary payload{{1, "hello"}};
    const Bytes key{9, 200, 31}, message = EchoEvent(payload, 77, key);
    // Opening changes the bytes, so it gets a copy. The content code can be read only from the
    // opened copy, the session id from the framed message as well.
    Bytes opened = message;
    EXPECT_EQ(DataHandler::Deserialize(opened, key), payload);
    EXPECT_EQ(DataHandler::GetContentCode(opened), MessageContentCode::Echo);
    EXPECT_EQ(DataHandler::GetSessionId(message), 77u);

    // One flipped bit anywhere, the hash included, is refused, and so is each shorter prefix, from
    // the empty one up.
    for (size_t i = 0; i < message.size(); ++i) {
        Bytes damaged = message, cut(message.begin(), message.begin() + i);
        damaged[i] ^= 0x10;
        EXPECT_FALSE(DataHandler::Deserialize(damaged, key)) << i;
        EXPECT_FALSE(DataHandler::Deserialize(cut, key)) << i;
    }
    // These frames carry a matching hash; they are refused because the payload must be a
    // dictionary.
    for (const TaggedValue& notADictionary : {TaggedValue("text"), TaggedValue()}) {
        Bytes other = EchoEvent(notADictionary, 77, key);
        EXPECT_FALSE(DataHandler::Deserialize(other, key));
    }
}

// A peer can send broken messages as fast as it likes; the log tells of a few and counts the rest.
TEST(Framing, AFloodOfDamagedMessagesWritesOnlyAFewLines) {
    SteppedClock clock;
    SteppedClock::Advance(60);
    const Bytes key{5, 6}, message = EchoEvent(EventDictionary{{1, "hi"}}, 3, key);
    for (int i = 0; i < 1000; ++i) {
        Bytes damaged = message;
        damaged[0] ^= 1;
        EXPECT_FALSE(DataHandler::Deserialize(damaged, key));
    }
    EXPECT_THAT(CountLogged("Input hash not match"), testing::AllOf(testing::Ge(1), testing::Le(5)));
    // The count of held-back lines comes out with a later damaged message, once time has moved on.
    SteppedClock::Advance(60);
    Bytes damaged = message;
    damaged[1] ^= 1;
    EXPECT_FALSE(DataHandler::Deserialize(damaged, key));
    EXPECT_EQ(CountLogged("more like it were held back"), 1);
}

TEST(Framing, FramesARecordInPlaceIfTheTrailerFits) {
    const Bytes key{3, 4};
    const auto frame = [&](NetworkLib::Packet& packet) {
        packet.FromUserBytes(Bytes{10, 20});
        DataHandler::SerializePacket(packet, MessageTypeCode::RegularData, MessageContentCode::RegularMessage, 1, key);
    };
    // One id byte, two bytes of data and ten of trailer need exactly 13.
    NetworkLib::Packet packet(13), tooSmall(12);
    EXPECT_THROW(frame(tooSmall), ProtocolError);
    frame(packet);
    // The type byte stays 1 but still uses up a key step, so the content code 4 gets key byte 4
    // and becomes 8. The hash is 13 + 24 * 2 + 1 * 4 + 8 * 8 + 1 * 16 = 145.
    EXPECT_EQ(packet.ToUserBytes(), (Bytes{13, 24, 1, 8, 1, 0, 0, 0, 145, 0, 0, 0}));
    EXPECT_EQ(DataHandler::DeserializePacket(packet, key).value().ReadUShort(), 10 + (20 << 8));
}

TEST(Cipher, RepeatsItsKeyAndWraps) {
    Bytes bytes{255, 1, 1, 1, 1};
    EncryptionHandler::Encrypt(bytes, Bytes{2, 10});
    // 255 + 2 wraps to 1; the third byte starts the key over.
    EXPECT_EQ(bytes, (Bytes{1, 11, 3, 11, 3}));
    EncryptionHandler::Decrypt(bytes, Bytes{2, 10});
    EXPECT_EQ(bytes, (Bytes{255, 1, 1, 1, 1}));
}

TEST(KeyController, DerivesKeysAsLongAsTheirPartAndRefusesAnEmptyOne) {
    const Bytes part = KeyController::GenerateKeyPart(ComparableEndPoint::Parse("10.0.0.7", 29994));
    KeyController keys;
    keys.InitializeEventEncryptionKey(part);
    keys.InitializeRegularDataEncryptionKey(part);
    // The refusal leaves the earlier event key in place, as the next line still reads it.
    EXPECT_THROW(keys.InitializeEventEncryptionKey({}), ProtocolError);
    EXPECT_EQ(keys.EventEncryptionKey()->size(), std::string("10.0.0.7:29994").size());
    EXPECT_NE(*keys.EventEncryptionKey(), *keys.RegularDataEncryptionKey());
}

} // namespace
} // namespace Torvane::NetworkBase
