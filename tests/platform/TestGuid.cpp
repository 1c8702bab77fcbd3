#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Guid, DisposeEnMemoireCommeLaFormeBinaire) {
    constexpr TGUID g = TGUID::Lire("{9F05F894-1D75-4419-9290-49726A62FAA8}");
    const unsigned char attendu[16] = {0x94, 0xF8, 0x05, 0x9F, 0x75, 0x1D, 0x19, 0x44,
                                       0x92, 0x90, 0x49, 0x72, 0x6A, 0x62, 0xFA, 0xA8};
    EXPECT_EQ(0, std::memcmp(&g, attendu, 16));
    EXPECT_EQ(u"{9F05F894-1D75-4419-9290-49726A62FAA8}", GUIDToString(g));
    EXPECT_EQ(g, StringToGUID(u"{9f05f894-1d75-4419-9290-49726a62faa8}"));
    EXPECT_EQ(g, StringToGUID(u"{9f05F894-1d75-4419-9290-49726a62fAa8}"));
}

TEST(Guid, TexteMalFormeRefuse) {
    for (const char16_t* texte :
         {u"", u"9F05F894-1D75-4419-9290-49726A62FAA8", u"{9F05F894-1D75-4419-9290-49726A62FAAG}",
          u"{9F05F894+1D75-4419-9290-49726A62FAA8}", u"{ F05F894-1D75-4419-9290-49726A62FAA8}",
          u"{+F05F894-1D75-4419-9290-49726A62FAA8}", u"{9F05F894-1D7G-4419-9290-49726A62FAA8}",
          u"{9F05F894-1D75-441x-9290-49726A62FAA8}", u"{9F05F894-1D75-4419-929 -49726A62FAA8}",
          u"{9F05F894-1D75-4419-9290-\uFF1149726A62FAA}",
          u"{9F05F894-1D75-4419-9290-49726A62FAA8 }", u"{9F05F894-1D75-4419-9290-49726A62FAA}"}) {
        TGUID g;
        EXPECT_FALSE(EssayerStringToGUID(texte, g));
        EXPECT_THROW(StringToGUID(texte), EConvertError);
    }
}
