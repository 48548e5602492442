#pragma once
// The design recorder's hook into combat: every landed hit is reported with the damage that went past the
// shield and whether it killed. `DamageRecorder` is the recorder's least sink: it keeps one row per hit while
// it records.
#include <functional>
#include <string>
#include <vector>

namespace Dravik {

class AttackInfo;

class GdAgent {
public:
    // Set while recording; called by ApplyAttack after the shield's part and the hit-point loss.
    static inline std::function<void(AttackInfo&, bool)> OnDamageInstance;
};

class DamageRecorder {
public:
    struct Row {
        int srcPrefabID = -1;  // -1 without a source unit
        int tgtPrefabID = -1;
        float damage = 0;
        bool killed = false;
    };

    // Starts recording into this sink (replacing any other); recording stops when it is stopped or destroyed.
    void Start();
    void Stop();
    ~DamageRecorder() { Stop(); }

    const std::vector<Row>& Rows() const { return rows_; }
    // The rows as CSV text: a header, then "source,target,damage,killed" per hit.
    std::string ToCsv() const;

private:
    std::vector<Row> rows_;
    bool recording_ = false;
};

}  // namespace Dravik
