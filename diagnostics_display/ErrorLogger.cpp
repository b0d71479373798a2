/*
 * Gathers errors and exceptions in a text of limited length, shows it with a clear button and sets
 * the simulation speed to zero. Warnings skip the text but are sent to analytics like the errors;
 * plain log lines are ignored. Since showing objects and sending events can themselves log,
 * m_Handling marks that work and stops a nested message from starting it again.
 */
#include "diagnostics_display/ErrorLogger.h"

#include "analytics/EngineAnalyticsService.h"
#include "analytics/EventData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "simulation/TimeEvents.h"

namespace diag {

namespace {

// Sets a flag for the length of a scope, also when the scope is left by an
// exception.
class FlagScope {
public:
    // The destructor sets the flag to false, not to its earlier value, so a scope may only be
    // opened while the flag is false. Both users check that first.
    explicit FlagScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~FlagScope() { m_Flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_Flag;
};

} // namespace

void ErrorLogger::ShowText()
{
    if (text == nullptr) {
        return;
    }
    if (auto* label = text->GetComponentInChildren<engine::Text>(true)) {
        // The newest lines fit the panel; the whole text stays in Text().
        std::size_t start = m_Text.size();
        std::size_t lines = 0;
        // Walks back from the end and stops just after the newline that completes the count; a
        // newline at the very end does not count. If LINES_SHOWN were 2, "a\nb\nc\n" would show
        // "b\nc\n".
        while (start > 0) {
            if (m_Text[start - 1] == '\n' && start != m_Text.size() && ++lines == LINES_SHOWN) {
                break;
            }
            --start;
        }
        label->SetText(m_Text.substr(start));
    }
}

void ErrorLogger::Awake()
{
    if (clearButton != nullptr) {
        if (auto* button = clearButton->GetComponent<engine::Button>()) {
            m_ClearSubscription = engine::Subscribe(button->OnClick(), [this] { button_Clear(); });
        }
    }
    auto& event = engine::Log::OnMessage();
    m_LogSubscription = engine::Subscription(
        event, event.Subscribe([this](const std::string& message, const std::string& stackTrace,
                                      engine::ELogType type) { OnLogMessage(message, stackTrace, type); }));
}

void ErrorLogger::OnDestroy()
{
    m_LogSubscription.Reset();
    m_ClearSubscription.Reset();
}

bool ErrorLogger::LabelVisible() const
{
    return text != nullptr && text->ActiveInHierarchy();
}

bool ErrorLogger::ClearButtonVisible() const
{
    return clearButton != nullptr && clearButton->ActiveInHierarchy();
}

void ErrorLogger::OnLogMessage(const std::string& message, const std::string& stackTrace, engine::ELogType type)
{
    if (type == engine::ELogType::Log) {
        return;
    }
    if (type == engine::ELogType::Error || type == engine::ELogType::Exception) {
        m_Text += message;
        m_Text += '\n';
        m_Text += stackTrace;
        // Cuts from the front so that the newest text stays: with a limit of 100, a text of 130
        // loses its first 30 characters.
        if (m_Text.size() > MAX_TEXT_LENGTH) {
            m_Text.erase(0, m_Text.size() - MAX_TEXT_LENGTH);
        }
        sim::TimeEvents::speed = 0.0f;
        ShowText();
        // Showing the objects wakes their components, which may log in turn;
        // those lines are kept in the text but do not start another round.
        if (!m_Handling) {
            // This scope closes before the send below, so an outer message passes the next check.
            FlagScope handling(m_Handling);
            if (text != nullptr) {
                text->SetActive(true);
            }
            if (clearButton != nullptr) {
                clearButton->SetActive(true);
            }
        }
    }
    // A message logged during the handling of another is not sent. Otherwise a send that logs a
    // warning would call itself without end.
    if (m_Handling) {
        return;
    }
    FlagScope handling(m_Handling);
    analytics::EngineAnalyticsService::SendCustomEvent(
        std::string("log.") + engine::LogTypeName(type),
        analytics::EventData{{"logString", message}, {"stackTrace", stackTrace}});
}

void ErrorLogger::button_Clear()
{
    if (clearButton != nullptr) {
        clearButton->SetActive(false);
    }
    m_Text.clear();
    // With the text now empty the line search ends at once, and the label is set to an empty
    // string before it is hidden.
    ShowText();
    if (text != nullptr) {
        text->SetActive(false);
    }
}

} // namespace diag
