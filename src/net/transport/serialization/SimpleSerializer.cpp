/*
 * Turns a tagged value into bytes and back, each value being its tag followed by its content.
 * Lists and dictionaries write a count and then their elements as complete values, so both
 * directions recurse and pass a depth along. The reader consumes a shrinking view of the message
 * and keeps one running total of declared elements, so limits hold for the message as a whole.
 * Failures are thrown from the spot where they are found, and no partial result is returned.
 */
#include "net/transport/serialization/SimpleSerializer.h"

#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/serialization/FastSerializer.h"

namespace Torvane::NetworkBase::SimpleSerializer {
namespace {

void CheckDepth(int depth) {
    // The outermost value has depth 0, so depth 32 still passes and 33 throws.
    if (depth > MaxDepth) throw ProtocolError("Values are nested more than {0} deep", MaxDepth);
}

class Serializer {
public:
    void Write(const TaggedValue& value, int depth) {
        CheckDepth(depth);
        Append(value.Tag());
        switch (value.Tag()) {
        case SimpleSerializeTag::Int:
        // Both tags have the same content, and the reader gives either back as a plain int32_t.
        case SimpleSerializeTag::Enum: return Append(value.As<int32_t>());
        case SimpleSerializeTag::UInt: return Append(value.As<uint32_t>());
        case SimpleSerializeTag::Float: return Append(value.As<float>());
        case SimpleSerializeTag::Short: return Append(value.As<int16_t>());
        case SimpleSerializeTag::Bool: return Append(uint8_t(value.As<bool>()));
        case SimpleSerializeTag::Byte: return Append(value.As<uint8_t>());
        case SimpleSerializeTag::Long: return Append(value.As<int64_t>());
        case SimpleSerializeTag::ULong: return Append(value.As<uint64_t>());
        case SimpleSerializeTag::Text: return WriteText(value.As<std::string>());
        case SimpleSerializeTag::List: return WriteList(value.As<TaggedList>(), depth);
        case SimpleSerializeTag::Dictionary: return WriteDict(value.As<EventDictionary>(), depth);
        case SimpleSerializeTag::Null: return;
        }
    }

    std::vector<uint8_t> bytes;

private:
    template <class T> void Append(T value) {
        bytes.resize(bytes.size() + sizeof value);
        // The address is worked out after the resize, which may have moved the buffer.
        FastSerializer::Store(bytes.data() + bytes.size() - sizeof value, value);
    }

    void WriteCount(size_t count) {
        // The count travels as a signed 16-bit number: 32768 would arrive as -32768, which
        // ReadLength refuses. For a text it counts bytes, not characters.
        if (count > INT16_MAX) throw ProtocolError("A text or list of {0} is too long to serialize", count);
        Append(int16_t(count));
    }

    void WriteText(const std::string& text) {
        WriteCount(text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    void WriteList(const TaggedList& list, int depth) {
        WriteCount(list.size());
        for (const TaggedValue& element : list) Write(element, depth + 1);
    }

    void WriteDict(const EventDictionary& dictionary, int depth) {
        WriteCount(dictionary.Count());
        for (const auto& [key, value] : dictionary) {
            // The key is a complete value with its own tag, and the reader expects a byte there.
            // The count written above is of pairs, not of values.
            Write(key.value, depth + 1);
            Write(value, depth + 1);
        }
    }
};

class Deserializer {
public:
    explicit Deserializer(std::span<const uint8_t> bytes) : rest(bytes) {}

    TaggedValue DeserializeObject(int depth) {
        CheckDepth(depth);
        // No bytes left makes a null that needs no tag. An empty message therefore reads as null,
        // and so do list elements declared beyond the last byte.
        if (rest.empty()) return {};
        const auto tag = Read<SimpleSerializeTag>();
        switch (tag) {
        case SimpleSerializeTag::Int:
        case SimpleSerializeTag::Enum: return Read<int32_t>();
        case SimpleSerializeTag::UInt: return Read<uint32_t>();
        case SimpleSerializeTag::Float: return Read<float>();
        case SimpleSerializeTag::Short: return Read<int16_t>();
        case SimpleSerializeTag::Bool: return Read<uint8_t>() != 0;
        case SimpleSerializeTag::Byte: return Read<uint8_t>();
        case SimpleSerializeTag::Long: return Read<int64_t>();
        case SimpleSerializeTag::ULong: return Read<uint64_t>();
        case SimpleSerializeTag::Text: return DeserializeText();
        case SimpleSerializeTag::List: return DeserializeList(depth);
        case SimpleSerializeTag::Dictionary: return DeserializeDict(depth);
        case SimpleSerializeTag::Null: return {};
        }
        // The switch has no default, so a tag number that matches no case ends up here.
        throw ProtocolError("Error, didn't find suitable object type to deserialize on {0}", int(tag));
    }

private:
    std::span<const uint8_t> Take(size_t count) {
        // Checked before rest moves. Reads of content all pass through here, so this one test
        // keeps them inside the message.
        if (count > rest.size()) throw ProtocolError("A value runs past the end of the message");
        const auto taken = rest.first(count);
        rest = rest.subspan(count);
        return taken;
    }

    template <class T> T Read() { return FastSerializer::Load<T>(Take(sizeof(T)).data()); }

    int ReadLength() {
        const int length = Read<int16_t>();
        // Take receives an unsigned size, and a negative length would turn into a huge one.
        if (length < 0) throw ProtocolError("A count of {0} is negative", length);
        return length;
    }

    int ReadCount() {
        const int count = ReadLength();
        // The total is never lowered, so many small messages' worth of nesting cannot get round
        // it: two lists of 32767 make 65534, and a further count of 3 throws. Texts skip this
        // total, since their bytes must really be present.
        if ((declaredValues += count) > MaxValues)
            throw ProtocolError("The message declares more than {0} values", MaxValues);
        return count;
    }

    // Replacement characters lengthen a text, and whatever is read must be fit to pass on.
    std::string DeserializeText() {
        std::string text = FastSerializer::ReadString(Take(ReadLength()));
        // Serialize could not write a longer text. If 20000 bad bytes each became a three-byte
        // replacement character, the text would grow to 60000 bytes.
        if (text.size() > INT16_MAX) throw ProtocolError("A text is not valid UTF-8, and too long to mend");
        return text;
    }

    TaggedList DeserializeList(int depth) {
        // The whole list is allocated before its first element is read, so the count has to be
        // checked by then.
        TaggedList list(ReadCount());
        for (TaggedValue& element : list) element = DeserializeObject(depth + 1);
        return list;
    }

    EventDictionary DeserializeDict(int depth) {
        EventDictionary dictionary;
        for (int left = ReadCount(); left > 0; --left) {
            // Read in a statement of its own, because the order in which a call's arguments are
            // evaluated is not fixed, and the key comes first on the wire.
            const uint8_t key = DeserializeObject(depth + 1).As<uint8_t>();
            dictionary.Add(key, DeserializeObject(depth + 1));
        }
        return dictionary;
    }

    std::span<const uint8_t> rest;
    int declaredValues = 0;
};

} // namespace

std::vector<uint8_t> Serialize(const TaggedValue& value) {
    Serializer serializer;
    serializer.bytes.reserve(128);
    serializer.Write(value, 0);
    // A member is not moved on return by itself; without the move the bytes would be copied.
    return std::move(serializer.bytes);
}

TaggedValue Deserialize(std::span<const uint8_t> bytes) { return Deserializer(bytes).DeserializeObject(0); }

} // namespace Torvane::NetworkBase::SimpleSerializer
