CREATE OR REPLACE PROCEDURE _logpo_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                         IN p3 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The field changes of a log entry:
  --   'select', idn: idn, idnng, fld_name, fld_DisplayLabel, old, new in
  --   the order they were written.
BEGIN
  IF p_action = 'select' THEN
    IF p1 IS NULL OR p1 NOT REGEXP '^[0-9]{1,10}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny numer wpisu dziennika.';
    END IF;
    SELECT idn, idnng, fld_name, fld_DisplayLabel, `old`, `new` FROM logpo WHERE idnng = CAST(p1 AS INT) ORDER BY idn;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_logpo_tools: nieznana operacja.';
  END IF;
END
