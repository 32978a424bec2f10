#pragma once

// The gauge of a long piece of work whose length is known only as an estimate: a
// transfer's steps are counted against the usual number for its sequence, but a module
// that answers late, a record read again or a verification pass takes more. A gauge
// that stopped at full would then show "done" while the work goes on, so the gauge
// follows the steps up to three quarters of the estimate and from there fills ever more
// slowly: it keeps moving however long the work takes, and only the end fills it.
class ProgressGauge {
public:
    // A new piece of work of about estimate steps (at least 1), nothing done yet.
    void Start(int estimate);
    void Advance(int steps);
    // The work is over: the gauge is full.
    void Finish();

    int Steps() const { return m_steps; }
    int Estimate() const { return m_estimate; }
    bool Finished() const { return m_finished; }
    // What the gauge shows, from 0 to scale; scale only once the work is over.
    int Shown(int scale) const;

private:
    int m_estimate = 1;
    int m_steps = 0;
    bool m_finished = false;
};
