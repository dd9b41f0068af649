/*
 * Builds the occurrence table as text: one header line of column titles, then one line per hit.
 * Rows are numbered from 1 in the order hits arrive; for example, hits[2] gets number 3.
 */
#include "FindEntOccurrenceCsv.h"

#include "FindEntHit.h"
#include "YqFindCsv.h"
#include "YqFindRes.h"

std::string findEntOccurrenceCsv(const std::vector<FindEntHit>& hits) {
  std::string csv = yq::toUtf8(findResText(YqFindText::OccurrenceNumberColumn)) + "," +
                    csvQuotedField(findResObjectLocationTitle()) + "," +
                    csvQuotedField(findResText(YqFindText::CoordinatesColumn)) + "\n";
  for (size_t i = 0; i < hits.size(); ++i)
    csv += std::to_string(i + 1) + "," + csvQuotedField(hits[i].m_strLayout) + "," +
           csvQuotedField(hits[i].m_strPosition) + "\n";
  return csv;
}
