#include "TicketBuilder.h"

#include "Progress.h"
#include "RandomSource.h"
#include "TicketText.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace {

class LibraryMethods final : public TicketMethods {
  public:
    bool setParams(int count, int range, int filterLevel) override {
        return MethodClient::setParams(count, range, filterLevel);
    }
    std::string ticket(MethodClient::TicketMethod method, const std::string& include,
                       const std::string& lucky, bool reset) override {
        return MethodClient::buildTicket(method, include, lucky, reset);
    }
};

// The first k numbers of a library result: each the part before the next space, 0 when that part
// is no integer or missing.
void readNumbers(std::string_view text, int k, std::vector<int>& numbers) {
    numbers.assign(k, 0);
    for (int i = 0; i < k; ++i) {
        const size_t space = text.find(' ');
        if (space == std::string_view::npos)
            break;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + space, value);
        numbers[i] = (error == std::errc() && end == text.data() + space) ? value : 0;
        text.remove_prefix(space + 1);
    }
}

// The numbers of the tickets built so far, for counting what a candidate shares with each of them:
// the candidate's numbers are marked once, then every earlier ticket costs k look-ups.
class OverlapIndex {
  public:
    OverlapIndex(int k, int range) : m_k(k), m_marks(size_t(std::max(range, 0)) + 1, 0) {}

    void add(const std::vector<int>& numbers) {
        m_numbers.insert(m_numbers.end(), numbers.begin(), numbers.end());
    }

    // The largest count of pairs (earlier number, candidate number) that are equal, over the
    // earlier tickets; stops counting once it is above limit.
    int mostShared(const std::vector<int>& candidate, int limit) {
        const bool marked = std::all_of(candidate.begin(), candidate.end(),
                                        [&](int v) { return v >= 0 && size_t(v) < m_marks.size(); });
        if (marked)
            for (const int v : candidate)
                ++m_marks[v];
        int best = 0;
        for (size_t start = 0; start < m_numbers.size() && best <= limit; start += m_k) {
            int common = 0;
            for (int i = 0; i < m_k; ++i) {
                const int v = m_numbers[start + i];
                if (marked)
                    common += (v >= 0 && size_t(v) < m_marks.size()) ? m_marks[v] : 0;
                else
                    common += int(std::count(candidate.begin(), candidate.end(), v));
            }
            best = std::max(best, common);
        }
        if (marked)
            for (const int v : candidate)
                m_marks[v] = 0;
        return best;
    }

  private:
    int m_k;
    std::vector<int> m_numbers; // k per ticket
    std::vector<int> m_marks;   // how often each value is in the candidate
};

// The most numbers a candidate may share with an earlier ticket at a level; -1 for no limit.
int sharedLimit(int level) {
    if (level == 3)
        return 2;
    if (level == 2)
        return 3;
    return -1;
}

bool allowedAt(OverlapIndex& index, const std::vector<int>& candidate, int level) {
    const int limit = sharedLimit(level);
    return limit < 0 || index.mostShared(candidate, limit) <= limit;
}

QString additionalNumbers(int a, int m, RandomSource& random) {
    // A lottery cannot draw more distinct additional numbers than it has: then it draws all of them.
    const int wanted = m > 0 ? std::min(a, m) : 0;
    std::vector<int> chosen;
    chosen.reserve(wanted);
    QString text;
    while (int(chosen.size()) < wanted) {
        const int x = 1 + random.below(m);
        if (std::find(chosen.begin(), chosen.end(), x) != chosen.end())
            continue;
        chosen.push_back(x);
        text += QString::number(x);
        text += u' ';
    }
    return text.trimmed();
}

class RunningFlag {
  public:
    RunningFlag() : m_taken(!s_running) { s_running = true; }
    ~RunningFlag() {
        if (m_taken)
            s_running = false;
    }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
    bool taken() const { return m_taken; }

  private:
    static inline bool s_running = false;
    bool m_taken;
};

} // namespace

TicketMethods& libraryMethods() {
    static LibraryMethods methods;
    return methods;
}

int ticketCountFromText(const QString& text) {
    if (text.isEmpty())
        return 1;
    if (text == QStringLiteral("1\u00a0000"))
        return 1000;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 1;
}

bool OverlapAllowed(const QString& candidate, const QStringList& tickets, int level) {
    if (level <= 1)
        return true;
    const int k = NumberCount(candidate);
    OverlapIndex index(k, 0);
    for (const QString& ticket : tickets)
        index.add(TicketNumbers(ticket, k));
    return allowedAt(index, TicketNumbers(candidate, k), level);
}

TicketResult BuildTickets(const TicketRequest& request, RandomSource& random, Progress& progress,
                          TicketMethods& methods) {
    TicketResult result;
    const RunningFlag running;
    if (!running.taken()) {
        result.outcome = TicketResult::Outcome::AlreadyRunning;
        return result;
    }
    const int k = request.k;
    if (request.include.size() + request.lucky.size() <= k) {
        result.outcome = TicketResult::Outcome::TooFewNumbers;
        return result;
    }
    const bool reset = request.lucky.size() == 1 || (request.lucky.isEmpty() && request.include.size() == 1);
    const std::string include = numberListArgument(request.include).toStdString();
    const std::string lucky = numberListArgument(request.lucky).toStdString();
    const auto setParams = [&] { return methods.setParams(k, request.n, request.filterLevel); };

    int wanted = request.count;
    ProgressScope scope(progress, std::max(wanted, 0));
    if (!setParams()) {
        result.outcome = TicketResult::Outcome::ParamsRefused;
        return result;
    }

    std::set<QString> built;
    OverlapIndex index(k, request.n);
    std::vector<int> candidate;
    int failedInARow = 0;
    long calls = 0;
    while (int(built.size()) < wanted) {
        scope.step(int(built.size()));
        int tries = 0;
        int resets = 0;
        try {
            for (;;) {
                const std::string text = methods.ticket(request.method, include, lucky, reset);
                failedInARow = 0;
                if (++calls % 256 == 0)
                    scope.step(int(built.size()));
                if (++tries > 100) {
                    setParams();
                    tries = 0;
                    ++resets;
                } else if (resets > 20) {
                    // Candidates keep overlapping: end with this one as the last ticket.
                    wanted = int(built.size());
                    result.gaveUp = true;
                    readNumbers(text, k, candidate);
                    break;
                }
                readNumbers(text, k, candidate);
                if (allowedAt(index, candidate, request.filterLevel))
                    break;
            }
        } catch (...) {
            try {
                setParams();
            } catch (...) {
            }
            if (++failedInARow >= maxFailedCalls) {
                result.gaveUp = true;
                break;
            }
            if (failedInARow % 256 == 0)
                scope.step(int(built.size()));
            continue;
        }
        std::sort(candidate.begin(), candidate.end());
        if (built.insert(ticketText(candidate)).second)
            index.add(candidate);
        result.additional << additionalNumbers(request.a, request.m, random);
    }

    result.tickets.reserve(qsizetype(built.size()));
    for (const QString& ticket : built)
        result.tickets << ticket;
    const int count = int(result.tickets.size());
    for (int o = 1; o < count; ++o)
        result.tickets.swapItemsAt(o, random.below(count - 1));
    return result;
}
