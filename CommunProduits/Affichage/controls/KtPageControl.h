#pragma once
// The toolkit's page control: its tab strip keeps 20 pixels at 96 dpi whatever the dpi.

#include "platform/vcl/Onglets.h"

#include <cstdint>

class TKtPageControl : public TPageControl {
    KT_CLASSE(TKtPageControl, TPageControl)
public:
    explicit TKtPageControl(TComponent* AOwner);

    // The tab height at 96 dpi.
    static constexpr int16_t HauteurOnglets96 = 20;
    int16_t HauteurOngletsDpi() const { return FTabHeight; }

    void ChangeScale(int32_t AM, int32_t AD) override;

protected:
    void CreateWnd() override;

private:
    int16_t FTabHeight = HauteurOnglets96;
};

namespace KtPageControl {

// The style hook of the page control, registered once however often it is asked.
void Initialiser();
void Finaliser();

} // namespace KtPageControl
