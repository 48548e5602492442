#pragma once
// The design recorder's hook into combat: every landed hit is reported with the damage that went past the
// shield and whether it killed. `DamageRecorder` is the recorder's least sink: it keeps one row per hit while
// it records.
#include <string>
#include <vector>

namespace Dravik {

class AttackInfo;

class DamageRecorder;

class GdAgent {
public:
    // Called by ApplyAttack after the shield's part and the hit-point loss; the running game's recorder, while
    // one records, keeps the hit.
    static void OnDamageInstance(AttackInfo& a, bool killed);
    // The recorder of the running game; none while nobody records.
    static DamageRecorder* Recorder();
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
    virtual ~DamageRecorder() { Stop(); }

    const std::vector<Row>& Rows() const { return rows_; }
    virtual void Record(const AttackInfo& a, bool killed);
    // The rows as CSV text: a header, then "source,target,damage,killed" per hit.
    std::string ToCsv() const;

private:
    std::vector<Row> rows_;
    bool recording_ = false;
};

}  // namespace Dravik
