CREATE OR REPLACE PROCEDURE kasabank_raport_biezacy(IN p_nrkasy INT)
  READS SQL DATA SQL SECURITY DEFINER
  -- The current report of the cash desk p_nrkasy: one row with nrraportu
  -- (empty before the desk's first document opens it), zamkniety, and the
  -- desk's earlier reports in the column Poprzednie (numbers separated by
  -- line breaks, the newest first). Reads, locks nothing.
BEGIN
  SELECT IFNULL((SELECT nrraportu FROM @AUTH@._kasy_raporty WHERE nrkasy = p_nrkasy AND zamkniety = 0
                  ORDER BY nr DESC LIMIT 1), '') AS nrraportu,
         IFNULL((SELECT GROUP_CONCAT(nrraportu ORDER BY nr DESC SEPARATOR '\n') FROM @AUTH@._kasy_raporty
                  WHERE nrkasy = p_nrkasy AND zamkniety <> 0), '') AS Poprzednie;
END
