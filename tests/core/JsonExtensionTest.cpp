/*
 * Checks conversion to and from JSON and BSON by comparing exact text, error messages and values
 * read back, largely through the Record document and its filled sample. A typical test writes a
 * value or reads a literal, then looks only at the fields its rule concerns. ErrorOf turns a
 * thrown JsonError into its message, so failures are compared as text like any other result. One
 * fixture changes the locale of the whole process for its test and restores it afterwards; the
 * remaining tests build their own records and share no state.
 */
#include "core/JsonExtension.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "JsonTestTypes.h"

namespace {

using core::JsonConverter;
using core::JsonError;
using core::JsonExtension;
using core::JsonFormatting;
using jsontest::ItemType;
using jsontest::Record;
using jsontest::Reward;
using jsontest::Unlock;

// The message of the JsonError the call throws ("" when it throws nothing).
template <class Call>
std::string ErrorOf(Call call) {
    // Only JsonError is caught. Another exception type leaves this function and fails the running
    // test instead of passing for a message.
    try {
        call();
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonExtension, WritesCompactJsonInDeclaredOrderWithEnumerationsAsNumbers) {
    // Keys follow the order of Reward::DeclaredFields, and Diamond appears as its value 1 unless
    // the StringEnum converter is passed, as in the next check.
    EXPECT_EQ(JsonExtension::ToJson(Reward{ItemType::Diamond, 5}), R"({"type":1,"count":5})");
    EXPECT_EQ(JsonExtension::ToJson(Reward{ItemType::Diamond, 5}, JsonFormatting::None,
                                    {JsonConverter::StringEnum}),
              R"({"type":"Diamond","count":5})");
    EXPECT_EQ(JsonExtension::ToJson(Reward{ItemType::Gold, 1}, JsonFormatting::Indented),
              "{\n  \"type\": 0,\n  \"count\": 1\n}");
    // For a Reward this call adds no type key: the text equals the plain compact form.
    EXPECT_EQ(JsonExtension::ToJsonWithTypeName(Reward{}), R"({"type":0,"count":0})");

    const Record r = jsontest::SampleRecord();
    // The literals join into one line of text. The float 0.1f must come out as 0.1, not with the
    // extra digits it shows once widened to double, and whole floats keep their ".0". The counters
    // are sorted because they sit in a std::map, while byId keeps the order of insertion, "b"
    // before "a". One day, 2 hours, 3 minutes and 4 seconds become "1.02:03:04".
    EXPECT_EQ(JsonExtension::ToJson(r),
              R"({"level":12,"speed":0.1,"ratio":1.5,"score":9000000000,"stars":3,)"
              R"("active":true,"name":"Ann \"the\" 列车","nick":"","bonus":4,)"
              R"("rewards":[{"type":1,"count":5},{"type":2,"count":1}],)"
              R"("flags":[true,false,true],"counters":{"losses":1,"wins":3},)"
              R"("byId":{"b":{"type":0,"count":10},"a":{"type":1,"count":2}},)"
              R"("byType":{"Diamond":7},"when":"2024-01-31T06:00:00.25Z",)"
              R"("duration":"1.02:03:04","price":"1.50","position":{"x":1.5,"y":-2.0,"z":0.25},)"
              R"("tint":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"kind":2,"unlocks":3})");
}

TEST(JsonExtension, EnumerationsAsNamesAndReadFromNamesInAnyCaseOrNumbers) {
    Record r;
    r.kind = ItemType::Diamond;
    // 5 has no name of its own; it is Shop (1) plus Rank (4), so the text form has to join those
    // two names.
    r.unlocks = static_cast<Unlock>(5);
    const std::string named =
        JsonExtension::ToJson(r, JsonFormatting::None, {JsonConverter::StringEnum});
    EXPECT_NE(named.find(R"("kind":"Diamond")"), std::string::npos) << named;
    EXPECT_NE(named.find(R"("unlocks":"Shop, Rank")"), std::string::npos) << named;
    // A value without a name stays a number.
    r.kind = static_cast<ItemType>(9);
    EXPECT_NE(JsonExtension::ToJson(r, JsonFormatting::None, {JsonConverter::StringEnum})
                  .find(R"("kind":9)"),
              std::string::npos);

    // Besides names in any case, a number inside a text ("2") is accepted, and so is a number
    // without a name (7). Only an unknown name or a value of another kind is refused, as checked
    // further down.
    const struct {
        const char* json;
        ItemType kind;
    } cases[] = {
        {R"({"kind":"Diamond"})", ItemType::Diamond},
        {R"({"kind":"diamond"})", ItemType::Diamond},
        {R"({"kind":"CHARACTER"})", ItemType::Character},
        {R"({"kind":1})", ItemType::Diamond},
        {R"({"kind":"2"})", ItemType::Character},
        {R"({"kind":7})", static_cast<ItemType>(7)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonExtension::FromJson<Record>(c.json).kind, c.kind) << c.json;
    // Flag names combine: shop (1) and gacha (2) give 3, again whatever their case.
    EXPECT_EQ(JsonExtension::FromJson<Record>(R"({"unlocks":"shop, gacha"})").unlocks,
              static_cast<Unlock>(3));
    EXPECT_EQ(JsonExtension::FromJson<Record>(R"({"byType":{"character":4}})").byType,
              (std::map<ItemType, int>{{ItemType::Character, 4}}));

    EXPECT_EQ(ErrorOf([] { JsonExtension::FromJson<Record>(R"({"kind":"Ruby"})"); }),
              "JSON at 'kind': unknown enumeration value \"Ruby\"");
    // A boolean is neither a name nor a number. Only the fact that it throws is checked, not the
    // wording.
    EXPECT_NE(ErrorOf([] { JsonExtension::FromJson<Record>(R"({"kind":true})"); }), "");
}

// A C++ locale with a comma before the places and dots between groups.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The characters are group sizes, not digits to print: the value 3 asks for groups of three,
    // and the last size repeats, so a stream would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Runs its test under a global C++ locale, and where possible a C locale, that writes numbers with
// a comma. Both settings belong to the whole process, so TearDown must put back what SetUp found
// or later tests would run with them.
class JsonLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The locale takes ownership of the facet and deletes it with the last locale using it, so
        // the bare new needs no delete. The call returns the locale it replaces.
        previousGlobal_ =
            std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
        // A null name only asks for the current setting. The returned text may be overwritten by
        // the next setlocale call, so it is copied before the loop below.
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        previousC_ = previous ? previous : "C";
        // The C locale too, where one with a comma is installed.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            // For a locale that is not installed setlocale returns null and changes nothing, so
            // the loop ends at the first name that works. If none does, the test still runs with
            // the C++ locale changed.
            if (std::setlocale(LC_NUMERIC, name))
                break;
        }
    }
    void TearDown() override {
        std::setlocale(LC_NUMERIC, previousC_.c_str());
        std::locale::global(previousGlobal_);
    }

    std::locale previousGlobal_;
    std::string previousC_;
};

TEST_F(JsonLocaleTest, NumbersAreInvariantWhateverTheLocale) {
    Record r;
    r.speed = 1.5f;
    // A stream using CommaDecimals would write this as 1.234,25, which is no JSON number.
    r.ratio = 1234.25;
    r.price = core::Decimal::Parse("1234.50");
    r.position = {0.5f, 1000.0f, -2.75f};
    const std::string json = JsonExtension::ToJson(r);
    EXPECT_NE(json.find(R"("speed":1.5,"ratio":1234.25)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("price":"1234.50")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"x":0.5,"y":1000.0,"z":-2.75})"), std::string::npos) << json;

    // Reading takes more forms than ToJson writes: a number given as text, a decimal given as a
    // number, a vector given as an array, and 1e2 for a whole-number field, which gives 100.
    const Record back = JsonExtension::FromJson<Record>(
        R"({"speed":2.5,"ratio":"0.125","price":3.75,"position":[0.5,1.25,2],"level":1e2})");
    EXPECT_EQ(back.speed, 2.5f);
    EXPECT_EQ(back.ratio, 0.125);
    EXPECT_EQ(back.price, core::Decimal::Parse("3.75"));
    EXPECT_EQ(back.position.y, 1.25f);
    EXPECT_EQ(back.level, 100);
}

TEST(JsonExtension, KeysMatchExactlyFirstThenWithoutCase) {
    // Two names that differ only in case. The lower-case one is declared first, which decides
    // where a key without an exact match goes.
    struct Twins {
        int value = 0;
        int Value = 0;
        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("value", &Twins::value),
                                   engine::Field("Value", &Twins::Value));
        }
    };
    // In the first row the keys come in the opposite order to the fields, so position cannot
    // explain the result. In the last row vAlUe falls to the first member, and the later Value
    // still finds its exact twin.
    const struct {
        const char* json;
        int value, Value;
    } cases[] = {
        {R"({"Value":1,"value":2})", 2, 1},
        {R"({"VALUE":3})", 3, 0},  // no exact match: the first member without case
        {R"({"vAlUe":4,"Value":5})", 4, 5},
    };
    for (const auto& c : cases) {
        const Twins t = JsonExtension::FromJson<Twins>(c.json);
        EXPECT_EQ(t.value, c.value) << c.json;
        EXPECT_EQ(t.Value, c.Value) << c.json;
    }
    // The looser match also holds inside nested objects: COUNT fills count, and the missing type
    // stays Gold.
    const Record r = JsonExtension::FromJson<Record>(R"({"LEVEL":5,"Rewards":[{"COUNT":2}]})");
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(r.rewards, (std::vector<Reward>{{ItemType::Gold, 2}}));
}

TEST(JsonExtension, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const Record r = JsonExtension::FromJson<Record>(R"({"level":3,"unknown":{"deep":[1,2]}})");
    EXPECT_EQ(r.level, 3);
    // These values come from Record's member initialisers. They are not zero, so a field reset by
    // the reader would be noticed.
    EXPECT_EQ(r.speed, 0.5f);
    EXPECT_EQ(r.name, "none");
    EXPECT_TRUE(r.nick.IsNone());
    EXPECT_FALSE(r.bonus.has_value());

    Record existing = jsontest::SampleRecord();
    // Fields named in the text are overwritten and the others keep their values. The empty list
    // replaces the two sample rewards; a reader that appended would leave both in place.
    JsonExtension::PopulateFromJson(existing, R"({"level":99,"rewards":[]})");
    EXPECT_EQ(existing.level, 99);
    EXPECT_TRUE(existing.rewards.empty());
    EXPECT_EQ(existing.name, jsontest::SampleRecord().name);
}

TEST(JsonExtension, NoneAndEmptyStayApart) {
    Record r;
    // Both fields hold no value here, which is written as null and must read back as absent.
    r.nick = core::OptionalString();
    r.bonus.reset();
    std::string json = JsonExtension::ToJson(r);
    EXPECT_NE(json.find(R"("nick":null,"bonus":null)"), std::string::npos) << json;
    Record back = JsonExtension::FromJson<Record>(json);
    EXPECT_TRUE(back.nick.IsNone());
    EXPECT_FALSE(back.bonus.has_value());

    // The counterpart: an empty text and a zero are values, and must not turn into null on the way
    // out and back.
    r.nick = "";
    r.bonus = 0;
    back = JsonExtension::FromJson<Record>(JsonExtension::ToJson(r));
    EXPECT_TRUE(back.nick.HasValue());
    EXPECT_EQ(back.nick.Value(), "");
    EXPECT_EQ(back.bonus, 0);
}

TEST(JsonExtension, SpecialFloatsAndRanges) {
    Record r;
    // JSON has no number for these values, so they travel as texts and must read back from them.
    r.speed = std::numeric_limits<float>::quiet_NaN();
    r.ratio = -std::numeric_limits<double>::infinity();
    const std::string json = JsonExtension::ToJson(r);
    EXPECT_NE(json.find(R"("speed":"NaN","ratio":"-Infinity")"), std::string::npos) << json;
    const Record back = JsonExtension::FromJson<Record>(json);
    // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(back.speed));
    EXPECT_EQ(back.ratio, -std::numeric_limits<double>::infinity());
    // 1e300 is beyond the largest float, about 3.4e38, and becomes infinity. A whole-number field
    // reports an error for a value out of range instead.
    EXPECT_EQ(JsonExtension::FromJson<Record>(R"({"speed":1e300})").speed,
              std::numeric_limits<float>::infinity());
    // 2.0 has no fraction, so an int field must take it without throwing, and 255 is the highest
    // value a uint8_t holds.
    EXPECT_EQ(JsonExtension::FromJson<Record>(R"({"level":2.0,"stars":255})").stars, 255);
}

TEST(JsonExtension, BadInputIsAClearError) {
    // The first rows fail while the text is parsed, the later ones when a sound value does not fit
    // its field, and those messages carry the path with list indexes counted from 0. 3000000000 is
    // above the int limit of 2147483647, and -1 is below the 0 where uint8_t starts. The row of
    // 100000 open brackets must report the nesting limit, not the missing closing brackets.
    const struct {
        std::string json;
        std::string error;  // the start of the message
    } cases[] = {
        {"", "Malformed JSON"},
        {"{", "Malformed JSON"},
        {R"({"level": })", "Malformed JSON"},
        {"[1,2", "Malformed JSON"},
        {"{'level': 1}", "Malformed JSON"},
        {R"({"level":1} {"level":2})",
         "Additional text encountered after finished reading JSON content."},
        {R"({"level":"abc"})", "JSON at 'level': expected a whole number, found the text \"abc\""},
        {R"({"level":1.5})", "JSON at 'level': expected a whole number, found 1.5"},
        {R"({"level":3000000000})", "JSON at 'level': number 3000000000 is out of range"},
        {R"({"stars":-1})", "JSON at 'stars': number -1 is out of range"},
        {R"({"rewards":[{"count":1},{"count":"x"}]})", "JSON at 'rewards[1].count'"},
        {R"({"rewards":{}})", "JSON at 'rewards': expected a list, found an object"},
        {R"({"name":5})", "JSON at 'name': expected a text, found a number"},
        {R"({"when":"yesterday"})", "JSON at 'when': expected an ISO 8601 date and time"},
        {R"({"position":[1,2]})", "JSON at 'position': expected 3 components, found 2"},
        {"[1]", "JSON at '(root)': expected an object, found a list"},
        {std::string(100000, '['), "JSON nests deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { JsonExtension::FromJson<Record>(c.json); });
        // Only as many characters as the row expects are compared, so further detail may follow
        // them. The input is cut to 40 characters because one row would otherwise flood the
        // failure output.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.json.substr(0, 40);
    }
    Record target;
    // Left-over text after PopulateFromJson has its own message, different from the one FromJson
    // gives in the table above.
    EXPECT_EQ(ErrorOf([&] { JsonExtension::PopulateFromJson(target, R"({"level":2}])"); }),
              "Additional text found in JSON string after finishing deserializing object.");
    // The form without a type argument, which returns a tree, must also throw on text that ends
    // early.
    EXPECT_NE(ErrorOf([] { JsonExtension::FromJson("{\"a\":"); }), "");
    // Comments are skipped.
    EXPECT_EQ(JsonExtension::FromJson<Record>("{/* saved */ \"level\": 4 // last\n}").level, 4);
}

TEST(JsonExtension, CalendarAndExactValuesRoundTrip) {
    Record r;
    // The 29th of February exists because 2024 is a leap year. With the Unspecified kind the text
    // has no Z at its end, unlike the UTC date of the sample.
    r.when = core::DateTime(2024, 2, 29, 23, 59, 58, core::DateTimeKind::Unspecified);
    // Minus 1500 milliseconds is minus 1.5 seconds, written with one sign in front and seven
    // places.
    r.duration = -core::TimeSpan::FromMilliseconds(1500);
    r.price = core::Decimal::Parse("-0.10");
    const std::string json = JsonExtension::ToJson(r);
    EXPECT_NE(json.find(R"("when":"2024-02-29T23:59:58","duration":"-00:00:01.5000000",)"
                        R"("price":"-0.10")"),
              std::string::npos)
        << json;
    const Record back = JsonExtension::FromJson<Record>(json);
    EXPECT_EQ(back.when, r.when);
    EXPECT_EQ(back.when.Kind(), core::DateTimeKind::Unspecified);
    EXPECT_EQ(back.duration, r.duration);
    // Comparing the text also checks that the trailing zero, and so the scale of two places,
    // survived.
    EXPECT_EQ(back.price.ToString(), "-0.10");
    // A price given as a bare number must equal the decimal 0.1 exactly, not the nearest binary
    // fraction.
    EXPECT_EQ(JsonExtension::FromJson<Record>(R"({"price":0.1})").price,
              core::Decimal::Parse("0.1"));
}

TEST(JsonExtension, TreesListsAndPlainValues) {
    const core::JsonNode tree = JsonExtension::FromJson(R"({"b":1,"a":[true,null]})");
    EXPECT_EQ(tree.begin().key(), "b");  // key order kept
    EXPECT_EQ(JsonExtension::Dump(tree, JsonFormatting::None), R"({"b":1,"a":[true,null]})");

    // Waypoint has no DeclaredFields member; its fields are described by the free function
    // DescribeFields, so this covers that route for writing and reading.
    const std::string waypoint = JsonExtension::ToJson(jsontest::Waypoint{"gate", {1, 2}});
    EXPECT_EQ(waypoint, R"({"label":"gate","at":{"x":1.0,"y":2.0}})");
    const auto back = JsonExtension::FromJson<jsontest::Waypoint>(R"({"label":"exit","at":[3,4]})");
    EXPECT_EQ(back.label, "exit");
    EXPECT_EQ(back.at.y, 4.0f);

    // A null document gives a default Record, whose level is 1, instead of an error.
    EXPECT_EQ(JsonExtension::FromJson<Record>("null").level, 1);
    EXPECT_EQ(JsonExtension::FromJson<bool>("true"), true);
    EXPECT_EQ(JsonExtension::ToJson(std::vector<int>{1, 2}), "[1,2]");
    EXPECT_EQ(JsonExtension::FromJson<std::vector<Reward>>(R"([{"count":3}])"),
              (std::vector<Reward>{{ItemType::Gold, 3}}));
    using IntKeyed = std::map<int, std::string>;
    // JSON keys are texts, so integer keys have to be parsed from them. A key that is no number,
    // like "x" below, must throw.
    EXPECT_EQ(JsonExtension::FromJson<IntKeyed>(R"({"2":"b","10":"j"})"),
              (IntKeyed{{2, "b"}, {10, "j"}}));
    EXPECT_NE(ErrorOf([] { JsonExtension::FromJson<IntKeyed>(R"({"x":"a"})"); }), "");
}

TEST(JsonExtension, BsonRoundTrip) {
    const Record original = jsontest::SampleRecord();
    const std::vector<uint8_t> bytes = JsonExtension::ToBson(original);
    EXPECT_TRUE(jsontest::SameRecord(JsonExtension::FromBson<Record>(bytes), original));

    // The pointer forms return an optional, so a null pointer becomes an empty result in both
    // directions rather than an error.
    const std::optional<std::vector<uint8_t>> viaPointer = JsonExtension::ToBson(&original);
    ASSERT_TRUE(viaPointer.has_value());
    EXPECT_EQ(*viaPointer, bytes);
    // The type must be spelled out because nullptr gives the compiler nothing to deduce it from.
    EXPECT_FALSE(JsonExtension::ToBson<Record>(nullptr).has_value());
    EXPECT_FALSE(JsonExtension::FromBson<Record>(nullptr).has_value());
    const std::optional<Record> fromPointer = JsonExtension::FromBson<Record>(&bytes);
    ASSERT_TRUE(fromPointer.has_value());
    EXPECT_EQ(fromPointer->level, 12);

    const std::vector<Reward> list{{ItemType::Diamond, 1}, {ItemType::Gold, 2}};
    // The type argument is the whole collection here, while FromBsonDictionary below takes only
    // the type of the values.
    EXPECT_EQ(JsonExtension::FromBsonCollection<std::vector<Reward>>(JsonExtension::ToBson(list)),
              list);

    core::Dictionary<std::string, int> dictionary;
    dictionary.Add("z", 1);
    dictionary.Add("a", 2);
    const auto dictionaryBack =
        JsonExtension::FromBsonDictionary<int>(JsonExtension::ToBsonDictionary(dictionary));
    EXPECT_EQ(dictionaryBack.Count(), 2);
    EXPECT_EQ(dictionaryBack.At("z"), 1);
    // "z" was added before "a", so finding it first shows that insertion order survives the round
    // trip.
    EXPECT_EQ(*dictionaryBack.Keys().begin(), "z");

    EXPECT_EQ(ErrorOf([] { JsonExtension::ToBson(5); }),
              "BSON must start with an object or an array");
}

TEST(JsonExtension, BadBsonIsAClearError) {
    std::vector<uint8_t> bytes = JsonExtension::ToBson(jsontest::SampleRecord());
    const std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
    std::vector<uint8_t> garbage{0x10, 0x00, 0x00, 0x00, 0x99, 'x', 0x00, 0x01, 0x02, 0x03};
    // 10000 nested documents: {"a": {"a": ...}}.
    std::vector<uint8_t> deep;
    // Each round opens one more document and nothing closes them, so the nesting limit has to be
    // reported before the missing ends are.
    for (int i = 0; i < 10000; ++i) {
        for (uint8_t b : {uint8_t{0x05}, uint8_t{0x00}, uint8_t{0x00}, uint8_t{0x00}, uint8_t{0x03},
                          uint8_t{'a'}, uint8_t{0x00}})
            deep.push_back(b);
    }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string error;
    } cases[] = {
        {"empty", {}, "Malformed BSON"},
        {"truncated", truncated, "Malformed BSON"},
        {"unknown element", garbage, "Malformed BSON"},
        {"deep", deep, "BSON nests deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { JsonExtension::FromBson<Record>(c.bytes); });
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name;
    }
    // A document of the wrong shape is a field error like JSON's.
    const std::vector<uint8_t> wrong =
        JsonExtension::ToBson(std::map<std::string, std::string>{{"level", "x"}});
    // The bytes are sound BSON, but level holds a text where an int is needed, so the message must
    // name the field.
    EXPECT_NE(ErrorOf([&] { JsonExtension::FromBson<Record>(wrong); }).find("'level'"),
              std::string::npos);
}

TEST(JsonExtension, CloneIsEqualButIndependent) {
    Record original = jsontest::SampleRecord();
    Record copy = JsonExtension::Clone(original);
    EXPECT_TRUE(jsontest::SameRecord(copy, original));

    // The edits reach into the list, both kinds of dictionary and the text, so a container shared
    // by the two records would show up in the original.
    copy.rewards[0].count = 999;
    copy.byId.At("a").count = 999;
    copy.counters["wins"] = 999;
    copy.name = "changed";
    const Record fresh = jsontest::SampleRecord();
    EXPECT_TRUE(jsontest::SameRecord(original, fresh));
    // Shows that SameRecord does notice these edits; otherwise the check before it would prove
    // nothing.
    EXPECT_FALSE(jsontest::SameRecord(copy, fresh));
}

}  // namespace
