#include "foundation/containers/SuffixeDupl.h"

namespace SuffixeDupl {

void AjouterSuffixeDupl(String& ATexte) {
    static constexpr std::u16string_view kSuffixe = u"_dupl";
    const size_t point = ATexte.rfind(u'.');
    if (point == String::npos)
        ATexte += kSuffixe;
    else
        ATexte.insert(point, kSuffixe);
}

} // namespace SuffixeDupl
