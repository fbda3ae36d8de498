CREATE OR REPLACE PROCEDURE pr_receptury_cechy_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                     IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'select.for.t_FDBC_TowrNg': the features linked to the goods listed by
  --   GUID in the session table t_FDBC_TowrNg (erp_cechy_links of the table
  --   "TowrNg"), one row per goods and feature: def_Nazwa the feature's
  --   class, nazwa the feature, opis the goods' name, wartosc the link's
  --   value, JednostkaStr the goods' unit. Rows of one feature stand
  --   together (class, feature's priority and number), its goods by name.
  -- p1..p5 are not used. Nothing is written.
BEGIN
  DECLARE EXIT HANDLER FOR SQLSTATE '42S02'
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak listy towarów do eksportu cech (t_FDBC_TowrNg).';
  IF p_action = 'select.for.t_FDBC_TowrNg' THEN
    SELECT d.nazwa AS def_Nazwa, c.opis AS nazwa, t.nazwa AS opis, l.`Value` AS wartosc,
           IFNULL(j.Nazwa, '') AS JednostkaStr
      FROM (SELECT DISTINCT GUID FROM t_FDBC_TowrNg) k
      JOIN TowrNg t ON t.GUID = k.GUID
      JOIN erp_cechy_links l ON l.objGUID = t.GUID AND l.objTable = 'TowrNg'
      JOIN erp_cechy c ON c.idn = l.IdnCechy
      JOIN erp_cechy_def d ON d.idn = c.IdnCechyDef
      LEFT JOIN Jednostki j ON j.idn = t.jednostka
     ORDER BY d.idn, c.priorytet, c.idn, t.nazwa, t.GUID;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane polecenie pr_receptury_cechy_tools.';
  END IF;
END
