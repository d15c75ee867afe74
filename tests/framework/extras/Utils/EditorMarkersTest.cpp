/*
 * Checks where an enum attribute takes its texts from: a given list, the constants of a registered
 * type, or a static method named by the caller. Values of several types arrive as std::any and
 * come out as strings.
 */
#include "framework/extras/Utils/EditorMarkers.h"

#include "engine/scene/Object.h"
#include "framework/extras/Reflection/MemberTable.h"

#include <gtest/gtest.h>

using namespace Modules::General;

namespace Fixture {

// The method returns whatever a test has put into the shared static list, so its answer can change
// between two calls on one attribute.
struct Skins {
    static inline std::vector<std::any> answer;
    static std::vector<std::any> Names() { return answer; }
    static void Declare() {
        static bool declared = (Reflection::MemberTable::Declare<Skins>()
                                    .Constant("Red", std::string("red"))
                                    .Constant("Count", 3)
                                    .StaticField("current", &answer) // not a constant: left out
                                    .StaticMethod("Names", &Skins::Names),
                                true);
        (void)declared;
    }
};

} // namespace Fixture

using Fixture::Skins;

TEST(EnumAttribute, TextsComeFromTheListTheConstantsOrTheMethod) {
    Skins::Declare();
    EXPECT_EQ(EnumAttribute(std::vector<std::string>{"a", "b"}).ListForEnum(),
              (std::vector<std::string>{"a", "b"}));
    // An empty std::any becomes an empty text instead of being dropped, so the positions of the
    // others hold.
    EXPECT_EQ(EnumAttribute(std::vector<std::any>{std::any(1), std::any(), std::any(std::string("x"))})
                  .ListForEnum(),
              (std::vector<std::string>{"1", "", "x"}));
    // Only the two constants appear, in the order declared, and the integer is turned into text.
    EXPECT_EQ(EnumAttribute(Reflection::Type::Of<Skins>()).ListForEnum(),
              (std::vector<std::string>{"red", "3"}));

    Skins::answer = {std::any(std::string("gold")), std::any(2.5f)};
    // The second argument names the method to ask, which takes the place of the constants used
    // above.
    EnumAttribute fromMethod(Reflection::Type::Of<Skins>(), "Names");
    EXPECT_EQ(fromMethod.ListForEnum(), (std::vector<std::string>{"gold", "2.5"}));
    Skins::answer.clear(); // an empty answer keeps the previous list
    EXPECT_EQ(fromMethod.ListForEnum(), (std::vector<std::string>{"gold", "2.5"}));
}

TEST(ResourceLinkAttribute, OffersTheEngineObjectByDefault) {
    EXPECT_EQ(ResourceLinkAttribute().resourceType, Reflection::Type::Of<Orvo::Object>());
    EXPECT_EQ(PropertyValueAttribute("SetSkin").PropertyName(), "SetSkin");
}
