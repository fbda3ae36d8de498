CREATE OR REPLACE PROCEDURE erp_kontrah_self_links_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(38),
                                                         IN p2 VARCHAR(38), IN p3 VARCHAR(38), IN p4 VARCHAR(255),
                                                         IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Relations between counterparties (kontrah_self_links):
  --   'select.relacje' (p1 a counterparty): its relations either way, with
  --     the names of both sides and the relation's description;
  --   'insert.relacje' (p1 the related counterparty B, p2 the relation kind,
  --     p3 the counterparty A): one relation; a repeated one is not added
  --     again. Answers Msg: empty when added, else why not;
  --   'delete.relacje' (p1 A, p2 the kind, p3 B): removes that relation.
  -- Changes need level 3 of "kontrah|poziom".
BEGIN
  IF p_action = 'select.relacje' THEN
    SELECT L.kontrGUID_A, L.Rel, L.kontrGUID_B, L.opis, L.Tylko_1_B, L.Status, IFNULL(D.Opis, L.Rel) AS RelOpis,
           IFNULL(A.nazwa, '') AS NazwaA, IFNULL(B.nazwa, '') AS NazwaB
      FROM kontrah_self_links L
      LEFT JOIN kontrah_self_links_def D ON D.ID_rel = L.Rel
      LEFT JOIN kontrah A ON A.GUID = L.kontrGUID_A
      LEFT JOIN kontrah B ON B.GUID = L.kontrGUID_B
     WHERE L.kontrGUID_A = p1 OR L.kontrGUID_B = p1
     ORDER BY L.Rel, B.nazwa;
  ELSEIF p_action = 'insert.relacje' THEN
    CALL _sys_check_right('kontrah|poziom', 3);
    IF IFNULL(p1, '') = '' OR IFNULL(p3, '') = '' OR p1 = p3 THEN
      SELECT 'Kontrahent nie może być w relacji sam ze sobą.' AS Msg;
    ELSEIF NOT EXISTS (SELECT 1 FROM kontrah_self_links_def WHERE ID_rel = p2) THEN
      SELECT 'Nieznany rodzaj relacji.' AS Msg;
    ELSEIF (SELECT COUNT(*) FROM kontrah WHERE GUID IN (p1, p3)) < 2 THEN
      SELECT 'Nie znaleziono kontrahenta relacji.' AS Msg;
    ELSE
      INSERT IGNORE INTO kontrah_self_links (kontrGUID_A, Rel, kontrGUID_B, opis) VALUES (p3, p2, p1, '');
      IF ROW_COUNT() = 0 THEN
        SELECT 'Taka relacja już istnieje.' AS Msg;
      ELSE
        SELECT '' AS Msg;
      END IF;
    END IF;
  ELSEIF p_action = 'delete.relacje' THEN
    CALL _sys_check_right('kontrah|poziom', 3);
    DELETE FROM kontrah_self_links WHERE kontrGUID_A = p1 AND Rel = p2 AND kontrGUID_B = p3;
    SELECT ROW_COUNT() AS usunieto;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'erp_kontrah_self_links_tools: nieznana operacja.';
  END IF;
END
