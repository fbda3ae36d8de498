CREATE OR REPLACE PROCEDURE _logpo_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                         IN p3 VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The field changes of a log entry:
  --   'select', idn: idn, idnng, fld_name, fld_DisplayLabel, old, new in
  --   the order they were written; no row for an entry the session may not
  --   read (the rule of the view log_odczyt: the right 'Dziennik zdarzeń',
  --   else the user's own entries). The program's role does not read the
  --   field changes themselves.
BEGIN
  DECLARE v_osoba VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_level INT DEFAULT _sys_right_level('Dziennik zdarzeń');
  IF p_action = 'select' THEN
    IF p1 IS NULL OR p1 NOT REGEXP '^[0-9]{1,10}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny numer wpisu dziennika.';
    END IF;
    SELECT c.idn, c.idnng, c.fld_name, c.fld_DisplayLabel, c.`old`, c.`new`
      FROM @AUTH@.log_changes c
     WHERE c.idnng = CAST(p1 AS INT)
       AND EXISTS (SELECT 1 FROM @AUTH@.log_entries l
                    WHERE l.idn = c.idnng AND (v_level > 0 OR (v_osoba IS NOT NULL AND l.osobaguid = v_osoba)))
     ORDER BY c.idn;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_logpo_tools: nieznana operacja.';
  END IF;
END
