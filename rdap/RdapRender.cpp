#include "RdapRender.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

namespace rdap {

namespace {

using TLines = std::vector<std::string>;

// An entity's entities may nest as deep as a server likes; past this depth they are not shown.
constexpr int MaxEntityDepth = 8;

// A control character other than the tab would show as a stand-in or break the line: it becomes
// U+FFFD, and a CR goes. Most text holds none, and is appended as it is.
bool Controlled(unsigned char u) {
    return (u < 0x20 && u != '\t') || u == 0x7F;
}

void AppendClean(std::string_view text, std::string& out) {
    const auto clean = std::find_if(
        text.begin(), text.end(), [](char c) { return Controlled(static_cast<unsigned char>(c)); });
    out.append(text.begin(), clean);
    for (auto c = clean; c != text.end(); ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if (!Controlled(u))
            out += *c;
        else if (u != '\r')
            out += "\xEF\xBF\xBD"; // U+FFFD
    }
}

std::string Clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendClean(text, out);
    return out;
}

bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Calls `each` with every piece of `text` between line feeds that is not blank, in order, until
// it returns false.
template <typename Each>
bool ForEachLine(std::string_view text, Each&& each) {
    for (;;) {
        const std::size_t lf = text.find('\n');
        const std::string_view piece = text.substr(0, lf);
        if (!Blank(piece) && !each(piece)) return false;
        if (lf == std::string_view::npos) return true;
        text.remove_prefix(lf + 1);
    }
}

std::string Capitalized(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text;
}

// The strings of an array and of the arrays in it, blank ones left out, each after `glue` but
// the first, appended to `out`: each string is read once, however deep it lies.
void JoinInto(const TJsonValue& value, std::string_view glue, std::string& out) {
    if (value.IsString()) {
        if (Blank(value.Text())) return;
        if (!out.empty()) out += glue;
        out += value.Text();
        return;
    }
    for (const TJsonValue& item : value.Items())
        JoinInto(item, glue, out);
}

// Strings of an array, or the string itself, joined by `glue`.
std::string Joined(const TJsonValue& value, std::string_view glue) {
    std::string out;
    JoinInto(value, glue, out);
    return out;
}

// A label's bytes at most, "…" after a label cut there.
constexpr std::size_t MaxLabel = 40;

std::string Label(std::string_view label) {
    if (label.size() <= MaxLabel) return std::string(label);
    std::size_t end = MaxLabel;
    while (end > 0 && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80)
        --end; // not inside a character
    return std::string(label.substr(0, end)) + "\u2026";
}

// A member's text (see TJsonValue::Text) where the document holds it.
std::string_view TextOf(const TJsonValue& object, std::string_view key) {
    const TJsonValue* member = object.Find(key);
    return member ? member->Text() : std::string_view();
}

bool HasString(const TJsonValue* value, std::string_view wanted) {
    if (!value) return false;
    if (value->IsString()) return value->Text() == wanted;
    for (const TJsonValue& item : value->Items())
        if (item.IsString() && item.Text() == wanted) return true;
    return false;
}

// What an answer may still add to the view: a hostile answer within the size limit could
// otherwise make millions of lines or a text many times its own size.
struct TRoom {
    std::size_t lines = MaxAnswerLines;
    std::size_t bytes = MaxAnswerBytes; // each line counts its line break too

    // Takes room for `line`, when there is room for it.
    bool Take(std::string_view line) {
        if (lines == 0 || line.size() >= bytes) return false;
        --lines;
        bytes -= line.size() + 1;
        return true;
    }
};

class TRenderer {
  public:
    TLines lines;
    // When set, takes the lines made so far whenever `every` of them have gathered.
    std::function<void(TLines&)> hand;
    std::size_t every = 0;
    TRoom room;
    bool cut = false; // a line found no room: it and all after it were left out

    // The last of the lines, handed over too.
    void HandRest() {
        if (hand && !lines.empty()) Hand();
    }

    void Object(const TJsonValue& object) {
        const std::string cls = object.Text("objectClassName");
        if (cls == "domain")
            Domain(object);
        else if (cls == "ip network")
            Network(object);
        else if (cls == "autnum")
            Autnum(object);
        else if (cls == "nameserver")
            Nameserver(object);
        else if (cls == "entity")
            Entity(object, 0, 0);
        else
            Common(object, 0);
    }

    void SearchResults(const TJsonValue& answer) {
        for (const TJsonValue& member : answer.Items()) {
            if (!member.Key().ends_with("SearchResults")) continue;
            for (const TJsonValue& result : member.Items()) {
                if (!result.IsObject()) continue;
                if (!Empty()) Add({});
                Object(result);
            }
        }
    }

    // "Error: 404 Not Found"; a title that starts with the code says it once.
    void Error(const std::string& code, const std::string& title, const TJsonValue* object) {
        std::string head = "Error: " + code;
        const bool saysCode = title.starts_with(code) &&
                              (title.size() == code.size() || title[code.size()] == ' ');
        if (saysCode)
            head = "Error: " + title;
        else if (!title.empty())
            head += " " + title;
        Add(Clean(head));
        if (!object) return;
        for (const TJsonValue& line : object->Items("description"))
            if (line.IsString()) Field(0, "Description", line.Text());
    }

    // The answer's notices, after a blank line when something stands before them.
    void Notices(const TJsonValue& answer) {
        const auto& notices = answer.Items("notices");
        if (notices.empty()) return;
        if (!Empty()) Add({});
        for (const TJsonValue& notice : notices)
            Note(0, "Notice", notice);
    }

    // "Label: value", a line for each line of the value. A label the server named (an event's
    // action, an identifier's type) is cut at MaxLabel bytes: it is written on every line.
    void Field(int indent, std::string_view label, std::string_view value) {
        const std::string head = Label(label) + ": ";
        ForEachLine(value, [&](std::string_view piece) {
            Line(indent, head, piece);
            return !cut;
        });
    }

    // "Label: value" for the value's first line; its other lines follow below it, in line with
    // it: one value however many lines it takes.
    void Block(int indent, std::string_view label, std::string_view value) {
        const int under = indent + static_cast<int>(label.size()) + 2;
        bool first = true;
        ForEachLine(value, [&](std::string_view piece) {
            Line(first ? indent : under,
                 first ? std::string(label) + ": " + std::string(piece) : std::string(piece));
            first = false;
            return !cut;
        });
    }

  private:
    bool Empty() const { return lines.empty() && !handed_; }

    void Add(std::string line) {
        if (cut || !room.Take(line)) {
            cut = true;
            return;
        }
        lines.push_back(std::move(line));
        if (hand && lines.size() >= every) Hand();
    }

    void Hand() {
        hand(lines);
        lines.clear();
        handed_ = true;
    }

    // `indent` blanks, then `text` and `more`; made in one piece, as most lines are made once.
    void Line(int indent, std::string_view text, std::string_view more = {}) {
        std::string line;
        line.reserve(static_cast<std::size_t>(indent) + text.size() + more.size());
        line.append(static_cast<std::size_t>(indent), ' ');
        AppendClean(text, line);
        AppendClean(more, line);
        Add(std::move(line));
    }

    void Domain(const TJsonValue& d) {
        const std::string ldh = d.Text("ldhName");
        Field(0, "Domain Name", ldh);
        const std::string unicode = d.Text("unicodeName");
        if (unicode != ldh) Field(0, "Unicode Name", unicode);
        Field(0, "Handle", d.Text("handle"));
        Status(0, d);
        Events(0, d);
        for (const TJsonValue& ns : d.Items("nameservers")) {
            std::string name = ns.Text("ldhName");
            if (name.empty()) name = ns.Text("unicodeName");
            const std::string addresses = Addresses(ns);
            if (!addresses.empty()) name += " (" + addresses + ")";
            Field(0, "Name Server", name);
        }
        if (const TJsonValue* dns = d.Find("secureDNS")) SecureDns(*dns);
        // A reverse-DNS domain names the network that holds it.
        if (const TJsonValue* network = d.Find("network"); network && network->IsObject()) {
            const TJsonValue& n = *network;
            Field(
                0, "Network",
                Described(TextOf(n, "handle"), TextOf(n, "startAddress"), TextOf(n, "endAddress")));
            Field(2, "Name", n.Text("name"));
            Field(2, "Type", n.Text("type"));
            Field(2, "Country", n.Text("country"));
            Field(2, "Parent Handle", n.Text("parentHandle"));
        }
        Tail(0, d, 0);
    }

    void Network(const TJsonValue& n) {
        Field(0, "Handle", n.Text("handle"));
        Range("Address Range", n.Text("startAddress"), n.Text("endAddress"));
        for (const TJsonValue& cidr : n.Items("cidr0_cidrs")) {
            std::string prefix = cidr.Text("v4prefix");
            if (prefix.empty()) prefix = cidr.Text("v6prefix");
            if (!prefix.empty()) Field(0, "CIDR", prefix + "/" + cidr.Text("length"));
        }
        Field(0, "IP Version", n.Text("ipVersion"));
        Field(0, "Name", n.Text("name"));
        Field(0, "Type", n.Text("type"));
        Field(0, "Country", n.Text("country"));
        Field(0, "Parent Handle", n.Text("parentHandle"));
        Status(0, n);
        Events(0, n);
        Tail(0, n, 0);
    }

    void Autnum(const TJsonValue& a) {
        Field(0, "Handle", a.Text("handle"));
        Range("AS Numbers", a.Text("startAutnum"), a.Text("endAutnum"));
        Field(0, "Name", a.Text("name"));
        Field(0, "Type", a.Text("type"));
        Field(0, "Country", a.Text("country"));
        Status(0, a);
        Events(0, a);
        Tail(0, a, 0);
    }

    void Nameserver(const TJsonValue& ns) {
        const std::string ldh = ns.Text("ldhName");
        Field(0, "Name Server", ldh);
        const std::string unicode = ns.Text("unicodeName");
        if (unicode != ldh) Field(0, "Unicode Name", unicode);
        Field(0, "Handle", ns.Text("handle"));
        if (const TJsonValue* ip = ns.Find("ipAddresses")) {
            for (const char* family : {"v4", "v6"})
                for (const TJsonValue& address : ip->Items(family))
                    if (address.IsString()) Field(0, "IP Address", address.Text());
        }
        Status(0, ns);
        Events(0, ns);
        Tail(0, ns, 0);
    }

    // "Entity: HANDLE (roles)", then the entity's own fields one level in.
    void Entity(const TJsonValue& e, int indent, int depth) {
        std::string head = e.Text("handle");
        const TJsonValue* roleList = e.Find("roles");
        const std::string roles = roleList ? Joined(*roleList, ", ") : std::string();
        if (!roles.empty()) head += (head.empty() ? "(" : " (") + roles + ")";
        Line(indent, head.empty() ? "Entity:" : "Entity: " + head);
        const int in = indent + 2;
        if (const TJsonValue* card = e.Find("vcardArray")) VCard(in, *card);
        for (const TJsonValue& id : e.Items("publicIds"))
            Field(in, id.Text("type").empty() ? "Public ID" : id.Text("type"),
                  id.Text("identifier"));
        Status(in, e);
        Events(in, e);
        for (const TJsonValue& network : e.Items("networks"))
            Field(in, "Network",
                  Described(TextOf(network, "handle"), TextOf(network, "startAddress"),
                            TextOf(network, "endAddress")));
        for (const TJsonValue& autnum : e.Items("autnums"))
            Field(in, "Autnum",
                  Described(TextOf(autnum, "handle"), TextOf(autnum, "startAutnum"),
                            TextOf(autnum, "endAutnum")));
        Tail(in, e, depth + 1);
    }

    // Entities, remarks, links and the port-43 server: what every object may have.
    void Tail(int indent, const TJsonValue& object, int depth) {
        if (depth < MaxEntityDepth)
            for (const TJsonValue& entity : object.Items("entities"))
                if (entity.IsObject()) Entity(entity, indent, depth);
        for (const TJsonValue& remark : object.Items("remarks"))
            Note(indent, "Remark", remark);
        Links(indent, object);
        Field(indent, "Whois Server", object.Text("port43"));
    }

    void Common(const TJsonValue& object, int indent) {
        Field(indent, "Handle", object.Text("handle"));
        Status(indent, object);
        Events(indent, object);
        Tail(indent, object, 0);
    }

    void Status(int indent, const TJsonValue& object) {
        for (const TJsonValue& status : object.Items("status"))
            if (status.IsString()) Field(indent, "Status", status.Text());
    }

    // "Registration: 1997-09-15T04:00:00Z (by ACTOR)".
    void Events(int indent, const TJsonValue& object) {
        for (const TJsonValue& event : object.Items("events")) {
            const std::string action = event.Text("eventAction");
            std::string date = event.Text("eventDate");
            if (action.empty() || date.empty()) continue;
            const std::string actor = event.Text("eventActor");
            if (!actor.empty()) date += " (by " + actor + ")";
            Field(indent, Capitalized(action), date);
        }
    }

    // A remark or a notice: its title (or first line), the rest of its description and its
    // links one level in.
    void Note(int indent, std::string_view label, const TJsonValue& note) {
        bool first = true;
        const auto line = [&](std::string_view piece) {
            Line(first ? indent : indent + 2,
                 first ? std::string(label) + ": " + std::string(piece) : std::string(piece));
            first = false;
            return !cut;
        };
        if (const TJsonValue* title = note.Find("title"))
            if (!title->Text().empty()) line(title->Text());
        for (const TJsonValue& description : note.Items("description"))
            if (description.IsString() && !ForEachLine(description.Text(), line)) return;
        if (first && note.Items("links").empty()) return;
        if (first) Line(indent, std::string(label) + ":");
        Links(indent + 2, note);
    }

    void Links(int indent, const TJsonValue& object) {
        for (const TJsonValue& link : object.Items("links")) {
            std::string href = link.Text("href");
            if (href.empty()) continue;
            const std::string rel = link.Text("rel");
            if (!rel.empty()) href += " (" + rel + ")";
            Field(indent, "Link", href);
        }
    }

    // Name, organisation, address, e-mail, telephone and fax, web address; in this order
    // whatever order the card has them in.
    void VCard(int indent, const TJsonValue& card) {
        const TJsonItems parts = card.Items();
        if (parts.size() < 2 || !parts[1].IsArray()) return;
        const TJsonItems properties = parts[1].Items();
        const auto each = [&](std::string_view name, auto&& show) {
            for (const TJsonValue& p : properties) {
                const TJsonItems items = p.Items();
                if (p.IsArray() && items.size() >= 4 && items[0].IsString() &&
                    items[0].Text() == name)
                    show(items[1], items[3]);
            }
        };
        each("fn", [&](const TJsonValue&, const TJsonValue& v) {
            Field(indent, "Name", Joined(v, " "));
        });
        each("org", [&](const TJsonValue&, const TJsonValue& v) {
            Field(indent, "Organization", Joined(v, ", "));
        });
        each("adr", [&](const TJsonValue& params, const TJsonValue& v) {
            const std::string label = params.Text("label");
            Block(indent, "Address", label.empty() ? Joined(v, ", ") : label);
        });
        each("email", [&](const TJsonValue&, const TJsonValue& v) {
            Field(indent, "Email", Joined(v, " "));
        });
        each("tel", [&](const TJsonValue& params, const TJsonValue& v) {
            std::string number = Joined(v, " ");
            if (number.compare(0, 4, "tel:") == 0) number.erase(0, 4);
            Field(indent, HasString(params.Find("type"), "fax") ? "Fax" : "Phone", number);
        });
        each("url",
             [&](const TJsonValue&, const TJsonValue& v) { Field(indent, "URL", Joined(v, " ")); });
    }

    void SecureDns(const TJsonValue& dns) {
        if (const TJsonValue* signedFlag = dns.Find("delegationSigned"))
            if (signedFlag->type() == TJsonValue::Type::Bool)
                Field(0, "DNSSEC", signedFlag->Boolean() ? "signed delegation" : "unsigned");
        for (const TJsonValue& ds : dns.Items("dsData"))
            Field(0, "DS",
                  ds.Text("keyTag") + " " + ds.Text("algorithm") + " " + ds.Text("digestType") +
                      " " + ds.Text("digest"));
    }

    void Range(std::string_view label, const std::string& first, const std::string& last) {
        if (first.empty() && last.empty()) return;
        Field(0, label, first == last || last.empty() ? first : first + " - " + last);
    }

    static std::string Addresses(const TJsonValue& ns) {
        std::string out;
        if (const TJsonValue* ip = ns.Find("ipAddresses"))
            for (const char* family : {"v4", "v6"})
                for (const TJsonValue& address : ip->Items(family))
                    if (address.IsString())
                        out.append(out.empty() ? "" : ", ").append(address.Text());
        return out;
    }

    // "HANDLE (first - last)", or what of it there is.
    static std::string Described(std::string_view handle, std::string_view first,
                                 std::string_view last) {
        std::string out(handle);
        if (first.empty()) return out;
        out.reserve(handle.size() + first.size() + last.size() + 6);
        if (!handle.empty()) out += " (";
        out += first;
        if (first != last && !last.empty()) out.append(" - ").append(last);
        if (!handle.empty()) out += ')';
        return out;
    }

    bool handed_ = false; // lines have been handed over
};

bool IsRdapObject(const TJsonValue& value) {
    if (!value.IsObject()) return false;
    if (value.Find("objectClassName") || value.Find("errorCode")) return true;
    const TJsonValue* conformance = value.Find("rdapConformance");
    if (conformance && conformance->IsArray()) return true;
    for (const TJsonValue& member : value.Items())
        if (member.Key().size() > 13 && member.Key().ends_with("SearchResults") && member.IsArray())
            return true;
    return false;
}

// The answer's lines, handed over `every` at a time as they are made, and the rest at the end.
// Once the answer's room is spent, a note says so and nothing more is added.
class TAnswerLines {
  public:
    TAnswerLines(const TRdapLineBatch& hand, std::size_t every) : hand_(hand), every_(every) {}

    // False once the room is spent.
    bool Add(TLineKind kind, std::string text) {
        if (cut_) return false;
        if (!room_.Take(text)) {
            Cut();
            return false;
        }
        Put({kind, std::move(text)});
        return true;
    }
    void AddText(TLines& lines) {
        for (std::string& line : lines)
            if (!Add(TLineKind::Text, std::move(line))) return;
    }
    void AddReceived(std::string_view body) {
        for (;;) {
            const std::size_t lf = body.find('\n');
            if (lf == std::string_view::npos) break;
            if (!Add(TLineKind::Received, std::string(body.substr(0, lf)))) return;
            body.remove_prefix(lf + 1);
        }
        if (!body.empty()) Add(TLineKind::Received, std::string(body));
    }
    // The note that ends an answer cut short.
    void Cut() {
        if (cut_) return;
        cut_ = true;
        Put({TLineKind::CutNote, {}});
    }
    const TRoom& Room() const { return room_; }
    void Hand() {
        if (lines_.empty()) return;
        hand_(std::move(lines_));
        lines_.clear();
    }

  private:
    void Put(TRdapLine line) {
        lines_.push_back(std::move(line));
        if (lines_.size() < every_) return;
        Hand();
        lines_.reserve(every_); // the next batch's room, which the one handed over took along
    }

    const TRdapLineBatch& hand_;
    std::size_t every_;
    std::vector<TRdapLine> lines_;
    TRoom room_;
    bool cut_ = false;
};

void RenderObject(const TJsonValue& object, TRenderer& renderer) {
    if (object.Find("objectClassName"))
        renderer.Object(object);
    else
        renderer.SearchResults(object);
    renderer.Notices(object);
}

} // namespace

std::vector<std::string> RenderRdapObject(const TJsonValue& object) {
    TRenderer renderer;
    RenderObject(object, renderer);
    return renderer.lines;
}

TJsonDocument ParseRdapBody(std::string body) {
    return ParseJson(std::move(body));
}

std::vector<TRdapLine> RenderRdapAnswer(const TRdapAnswer& answer) {
    return RenderRdapAnswer(answer, ParseRdapBody(answer.body));
}

std::vector<TRdapLine> RenderRdapAnswer(const TRdapAnswer& answer, const TJsonDocument& document) {
    std::vector<TRdapLine> all;
    RenderRdapAnswer(
        answer, document, [&all](std::vector<TRdapLine>&& lines) { all = std::move(lines); },
        std::numeric_limits<std::size_t>::max());
    return all;
}

// An error status always leads with its code; the rest depends on what the body holds.
void RenderRdapAnswer(const TRdapAnswer& answer, const TJsonDocument& document,
                      const TRdapLineBatch& hand, std::size_t every) {
    TAnswerLines out(hand, every);
    const std::string_view body = document.Source();
    const bool failed = answer.status < 200 || answer.status > 299;
    const bool rdap = document && IsRdapObject(*document);
    const bool errorObject = rdap && document->Find("errorCode");
    TRenderer head;
    head.room = out.Room();
    if (failed || errorObject) {
        std::string code = rdap && !answer.json ? document->Text("errorCode") : std::string();
        if (code.empty()) code = std::to_string(answer.status);
        std::string title = rdap && !answer.json ? document->Text("title") : std::string();
        if (title.empty()) title = answer.reason;
        head.Error(code, title, rdap && !answer.json ? &*document : nullptr);
        head.Field(0, "Retry-After", answer.retryAfter);
    }
    out.AddText(head.lines);
    if (head.cut) {
        out.Cut();
    } else if (body.empty()) {
        if (!failed) out.Add(TLineKind::EmptyNote, {});
    } else if (!document) {
        out.Add(TLineKind::NotJsonNote, {});
        out.AddReceived(body);
    } else if (answer.json) {
        PrettyJson(*document, [&out](std::string&& line) {
            return out.Add(TLineKind::Text, std::move(line));
        });
    } else if (!rdap) {
        out.Add(TLineKind::NotRdapNote, {});
        out.AddReceived(body);
    } else if (failed || errorObject) {
        TRenderer notices;
        notices.room = out.Room();
        notices.Notices(*document);
        if (!notices.lines.empty()) out.Add(TLineKind::Text, {}); // apart from the error
        out.AddText(notices.lines);
        if (notices.cut) out.Cut();
    } else {
        TRenderer renderer;
        renderer.hand = [&out](TLines& lines) { out.AddText(lines); };
        renderer.every = every;
        renderer.room = out.Room();
        RenderObject(*document, renderer);
        renderer.HandRest();
        if (renderer.cut) out.Cut();
    }
    out.Hand();
}

} // namespace rdap
