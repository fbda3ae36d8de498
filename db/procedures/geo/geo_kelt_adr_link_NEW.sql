CREATE OR REPLACE PROCEDURE geo_kelt_adr_link_NEW(IN p_action VARCHAR(20), IN p_guid VARCHAR(38), IN p3 VARCHAR(50),
                                                  IN p4 VARCHAR(50), IN p5 VARCHAR(50), IN p6 VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- 'After.OK': a new address was saved; its composed text is made again.
  -- 'After.Delete': the address was given up; its row goes when it holds no
  -- address (an address once filled in stays).
BEGIN
  IF p_action = 'After.OK' THEN
    UPDATE geo_kelt_adr_link
       SET Adres = f_geo_ConcatAddr_for_ID('adres.poczt.and.info', geo_kelt_miejsca_ID, geo_kelt_adresy_ID, ZipCode,
                                           NrPos, NrLoc, AdrDescr, '', ulica_not_GUS)
     WHERE GUID = p_guid;
  ELSEIF p_action = 'After.Delete' THEN
    DELETE FROM geo_kelt_adr_link
     WHERE GUID = p_guid AND geo_kelt_miejsca_ID = '' AND geo_kelt_adresy_ID = '' AND ulica_not_GUS = ''
       AND NrPos = '' AND NrLoc = '' AND ZipCode = '' AND AdrDescr = '';
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'geo_kelt_adr_link_NEW: nieznana operacja.';
  END IF;
END
