CREATE OR REPLACE PROCEDURE opng_ks_podawcza_przenumeruj(IN p_guids LONGTEXT, IN p_ip VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The registry book's numbers of the documents of the view the user
  -- renumbers: p_guids is the JSON array of the view's rows' GUIDs (its
  -- filters and year chose them), and only those documents are numbered,
  -- "%.5d/%.2d", the row's number within its receipt month among them, in
  -- the book's order (receipt date, financial number, counterparty's
  -- symbol, kind, report number); a document of another month or year, or
  -- one the list does not name, keeps its number. Only stored documents
  -- the session's person sees in the register (its user group), and only
  -- for a person holding "PrzenumerujKsiegePodawcza" (an administrator
  -- too). Each renumbered document gets its activity-log row (place 2001,
  -- action 5, "Przenumerowanie ks. podawczej", the station's address
  -- p_ip), all in one transaction of its own (refused inside the
  -- caller's). Answers one row: Przenumerowano, the number of documents.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT NULL;
  DECLARE v_count INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS _ks_podawcza_numery;
    RESIGNAL;
  END;
  CALL _sys_own_change('Księgi podawczej nie przenumerowuje się wewnątrz otwartej transakcji.');
  CALL _sys_check_right('PrzenumerujKsiegePodawcza', 1);
  IF p_guids IS NULL OR NOT JSON_VALID(p_guids) OR JSON_TYPE(p_guids) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lista dokumentów do przenumerowania jest nieczytelna.';
  END IF;
  SET v_person = _sys_session_person();
  START TRANSACTION;
  DROP TEMPORARY TABLE IF EXISTS _ks_podawcza_numery;
  -- The documents named, each once, numbered within their month (the
  -- update after locks them).
  CREATE TEMPORARY TABLE _ks_podawcza_numery ENGINE=InnoDB AS
    SELECT o.idn, o.GUID,
           CONCAT(LPAD(ROW_NUMBER() OVER (PARTITION BY YEAR(o.datawplywu), MONTH(o.datawplywu)
                                          ORDER BY o.datawplywu, o.nrdokfin, o.kontrsymbol, o.rodzaj, o.nrraportu,
                                                   o.idn), 5, '0'),
                  '/', LPAD(MONTH(o.datawplywu), 2, '0')) AS lp
      FROM @AUTH@.opng o
     WHERE o.GUID IN (SELECT j.g FROM JSON_TABLE(p_guids, '$[*]' COLUMNS (
                        g VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PATH '$')) j)
       AND o.deleted = 0 AND o.nrdokfin <> 'LOCKED' AND o.datawplywu IS NOT NULL
       AND _opng_rejestr_widzi(v_person, o.ugrpGUID) = 1;
  UPDATE _ks_podawcza_numery n STRAIGHT_JOIN @AUTH@.opng o ON o.idn = n.idn
     SET o.lp_ks_podawcza_str = n.lp;
  INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
    SELECT '', '', 2001, 5, n.GUID, LEFT(IFNULL(p_ip, ''), 255), 'Przenumerowanie ks. podawczej'
      FROM _ks_podawcza_numery n ORDER BY n.idn;
  SELECT COUNT(*) INTO v_count FROM _ks_podawcza_numery;
  DROP TEMPORARY TABLE IF EXISTS _ks_podawcza_numery;
  COMMIT;
  SELECT v_count AS Przenumerowano;
END
