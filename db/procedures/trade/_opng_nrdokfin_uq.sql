CREATE OR REPLACE FUNCTION _opng_nrdokfin_uq(p_rodzaj INT, p_nrdokfin VARCHAR(50), p_datawystaw DATE, p_deleted INT)
  RETURNS VARCHAR(80)
  DETERMINISTIC NO SQL
  -- The unique key of the firm's own financial numbers: kind, year of the
  -- issue date and the number without blanks, for an undeleted header whose
  -- kind is not a purchase (groups 1 and 4) nor a warehouse document (group
  -- 2) and whose number is neither empty nor "LOCKED"; NULL (never a
  -- duplicate) otherwise.
BEGIN
  RETURN IF(p_deleted = 0 AND REPLACE(p_nrdokfin, ' ', '') NOT IN ('', 'LOCKED')
              AND p_rodzaj NOT IN (5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 25, 26, 39, 51, 60, 62,
                                   64, 65, 66, 67, 68, 70, 75, 78, 81, 82, 86, 102, 103, 104),
            CONCAT(p_rodzaj, '|', IFNULL(YEAR(p_datawystaw), 0), '|', REPLACE(p_nrdokfin, ' ', '')),
            NULL);
END
