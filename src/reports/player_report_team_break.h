#pragma once
// The phonebooks' team groups: in a team-first record order, an empty line before the
// first player of each new league and team, and a new page when the group would start
// too near the bottom of one.

#include <string>
#include <vector>

namespace vevuz1 {

struct ReportState;
class ReportLine;

// Whether the operator put the players in one of the orders that list them team by team
// ("TEAM - NAME - AGE" or "TEAM - AGE  - NAME").
bool InTeamOrder(const ReportState& p);

class TeamBreak {
 public:
  // headings: the report's column headings, printed again after a new page header.
  TeamBreak(const ReportState& p, std::vector<std::string> headings);

  // Before the line of the player just read: closes the group of the player before when
  // this one's league and team differ, as exact texts, from that player's.
  void BeforePlayer(ReportState& p, ReportLine& out);

 private:
  bool enabled_ = false;
  bool first_ = true;
  std::string group_;  // league and team of the player before
  std::vector<std::string> headings_;
};

}  // namespace vevuz1
