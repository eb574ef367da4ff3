// The page's deals by number and address, and its statistics: the session
// decides, the page's storage keeps each setting's text.
#include "web/shell/page_game.h"

std::string PageGame::DealAddress() const { return ::DealAddress(session_.DealInPlay()); }

bool PageGame::OpenDeal(const DealName& deal) {
    if (ended_ || pending_ || session_.Asked()) return false;
    yesCommand_ = undoOffer_ = 0;
    dealOnYes_.reset();
    if (const std::optional<Box> question = session_.QuestionBeforeDeal()) {
        host_.ShowBox(*question);
        dealOnYes_ = deal;
        return false;
    }
    return Take(session_.PlayDeal(deal));
}

int PageGame::OpenDealAddress(std::string_view fragment) {
    const std::optional<DealName> deal = ParseDealAddress(fragment);
    if (!deal) return -1;
    // The address of the deal in play, read back, deals nothing.
    if (::DealAddress(*deal) == DealAddress()) return 0;
    return OpenDeal(*deal) ? 1 : 0;
}

bool PageGame::TypedDealNumber(std::string_view typed) {
    const std::optional<DealName> deal = session_.DealOfNumber(typed);
    if (deal) return OpenDeal(*deal);
    host_.ShowBox(Box{IDS_DEAL_NUMBER_BAD, IDS_DEAL_NUMBER_CAPTION, BoxButtons::Ok});
    return false;
}

std::string PageGame::StatisticsText(const StatisticsWords& words) const { return session_.StatisticsText(words); }

void PageGame::ResetStatistics() { session_.ResetStatistics(); }

void PageGame::LoadStatistics(const std::function<std::optional<std::string>(const char* name)>& read) {
    deals_.Load(read);
}
