/*
 * A badge enters the NoticeManager's list on Start, then hears of notices for other badges too and
 * acts on its own id alone. An unset bg or txtMsg is skipped, so either part may be absent.
 */
#include "game/progress/Notice.h"

#include "engine/core/GameObject.h"
#include "game/progress/NoticeManager.h"

namespace Tarvel {

void Notice::Start() {
    if (!needAddNotice) return;
    if (NoticeManager* manager = NoticeManager::Instance()) manager->AddNoticeObj(this);
}

void Notice::OnNotice(NoticeID noticeId, bool isActive, std::string_view msg) {
    if (noticeId != id) return;
    if (engine::Text* text = txtMsg.get()) text->text = std::string(msg);
    if (engine::GameObject* mark = bg.get()) mark->SetActive(isActive);
}

void Notice::Visit(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("bg", bg);
    v.Field("txtMsg", txtMsg);
    v.Field("needAddNotice", needAddNotice);
}

}  // namespace Tarvel
