-- The built-in operation kinds as the server's routines judge documents by
-- them: the group (and with it the rights key of the group's documents),
-- the stock direction (0 receipt, 1 transfer, 2 issue, 3 order, 4 none),
-- the class (1 correction), the kind of its correction document (-1 none),
-- whether the kind is valid and whether its invoices may take warehouse
-- documents. The program's own kinds table holds the same values; users
-- edit names and masks in operdoc, never these. In the logon schema, where
-- the program's role changes nothing.
CREATE TABLE IF NOT EXISTS @AUTH@._opng_kinds (
  rodzaj INT NOT NULL,
  grupa INT NOT NULL,
  kierunek_mag INT NOT NULL,
  klasa INT NOT NULL,
  rodzaj_korekty INT NOT NULL,
  valid TINYINT NOT NULL,
  dolacz_mag TINYINT NOT NULL,
  klucz VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (rodzaj)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
REPLACE INTO @AUTH@._opng_kinds (rodzaj, grupa, kierunek_mag, klasa, rodzaj_korekty, valid, dolacz_mag) VALUES
  (0, 0, 2, 0, 4, 1, 1), (1, 0, 2, 0, 3, 1, 1), (2, 0, 2, 0, 4, 1, 1), (3, 0, 0, 1, -1, 1, 0),
  (4, 0, 0, 1, -1, 1, 0), (5, 1, 0, 0, 7, 1, 1), (6, 1, 0, 0, 8, 0, 1), (7, 1, 2, 1, -1, 1, 0),
  (8, 1, 2, 1, -1, 0, 0), (9, 2, 1, 0, -1, 1, 0), (10, 2, 2, 0, -1, 1, 0), (11, 2, 2, 0, -1, 1, 0),
  (12, 2, 0, 0, -1, 1, 0), (13, 2, 0, 0, -1, 1, 0), (14, 2, 0, 0, -1, 1, 0), (15, 2, 2, 0, -1, 1, 0),
  (16, 2, 0, 0, -1, 1, 0), (17, 2, 2, 0, -1, 1, 0), (18, 2, 2, 0, -1, 1, 0), (19, 2, 0, 0, -1, 1, 0),
  (20, 6, 4, 0, -1, 1, 0), (21, 6, 4, 0, -1, 1, 0), (22, 6, 4, 0, -1, 1, 0), (23, 4, 4, 0, 25, 1, 0),
  (24, 4, 4, 0, 26, 1, 0), (25, 4, 4, 1, -1, 1, 0), (26, 4, 4, 1, -1, 1, 0), (27, 7, 3, 3, -1, 1, 0),
  (28, 7, 3, 3, -1, 1, 0), (29, 3, 4, 0, 31, 1, 0), (30, 3, 4, 0, 32, 1, 0), (31, 3, 4, 1, -1, 1, 0),
  (32, 3, 4, 1, -1, 1, 0), (33, 5, 4, 0, -1, 1, 0), (34, 5, 4, 4, -1, 1, 0), (35, 5, 4, 1, -1, 1, 0),
  (36, 9, 4, 0, -1, 1, 0), (37, 9, 4, 0, -1, 1, 0), (38, 9, 4, 0, -1, 1, 0), (39, 2, 2, 2, -1, 1, 0),
  (40, 8, 4, 6, -1, 1, 0), (41, 8, 4, 6, -1, 1, 0), (42, 10, 4, 5, -1, 1, 0), (43, 11, 4, 0, -1, 1, 0),
  (44, 11, 4, 0, -1, 1, 0), (45, 11, 4, 4, -1, 1, 0), (46, 12, 0, 7, -1, 1, 0), (47, 12, 2, 7, -1, 1, 0),
  (48, 11, 4, 1, -1, 1, 0), (49, 11, 4, 1, -1, 1, 0), (50, 0, 2, 0, 90, 1, 1), (51, 2, 0, 0, -1, 1, 0),
  (52, 7, 3, 3, -1, 1, 0), (53, 12, 4, 7, -1, 1, 0), (54, 12, 4, 7, -1, 1, 0), (55, 11, 4, 0, -1, 1, 0),
  (56, 11, 4, 0, -1, 1, 0), (57, 13, 4, 8, -1, 1, 0), (58, 13, 4, 8, -1, 1, 0), (59, 13, 4, 8, -1, 1, 0),
  (60, 2, 4, 9, -1, 1, 0), (61, 5, 4, 4, -1, 1, 0), (62, 1, 0, 0, 86, 1, 1), (63, 9, 4, 0, -1, 1, 0),
  (64, 1, 4, 1, -1, 1, 0), (65, 1, 2, 1, -1, 0, 0), (66, 1, 0, 1, -1, 0, 0), (67, 2, 0, 2, -1, 1, 0),
  (68, 2, 2, 2, -1, 1, 0), (69, 0, 2, 0, 3, 1, 0), (70, 2, 0, 0, 3, 1, 0), (71, 14, 4, 0, 3, 1, 0),
  (72, 14, 4, 0, 3, 1, 0), (73, 7, 3, 3, -1, 1, 0), (74, 7, 3, 3, -1, 1, 0), (75, 4, 4, 0, 78, 1, 0),
  (76, 14, 4, 0, 3, 1, 0), (77, 15, 4, 4, 3, 1, 0), (78, 4, 4, 1, -1, 1, 0), (79, 16, 4, 4, 79, 1, 0),
  (80, 0, 2, 0, 85, 1, 1), (81, 1, 0, 0, 86, 1, 1), (82, 4, 4, 0, 25, 1, 0), (83, 3, 4, 0, 84, 1, 0),
  (84, 3, 4, 1, -1, 1, 0), (85, 0, 0, 1, -1, 1, 0), (86, 1, 2, 1, -1, 1, 0), (87, 7, 3, 3, -1, 1, 0),
  (88, 11, 4, 1, -1, 1, 0), (89, 11, 4, 1, -1, 1, 0), (90, 0, 0, 1, -1, 1, 0), (91, 7, 3, 3, -1, 1, 0),
  (92, 3, 4, 4, 3, 1, 0), (93, 15, 4, 4, 3, 1, 0), (94, 15, 4, 4, 3, 1, 0), (95, 15, 4, 4, 3, 1, 0),
  (96, 15, 4, 4, 3, 1, 0), (97, 12, 4, 4, -1, 1, 0), (98, 7, 4, 4, -1, 1, 0), (99, 8, 4, 6, -1, 1, 0),
  (100, 8, 4, 6, -1, 1, 0), (101, 7, 4, 3, -1, 1, 0), (102, 2, 0, 0, -1, 1, 0), (103, 2, 2, 0, -1, 1, 0),
  (104, 4, 4, 0, -1, 1, 0), (105, 0, 0, 0, -1, 1, 0), (106, 7, 3, 3, -1, 1, 0), (107, 7, 3, 3, -1, 1, 0),
  (108, 7, 3, 3, -1, 1, 0), (109, 7, 3, 3, -1, 1, 0), (110, 7, 3, 3, -1, 1, 0), (111, 17, 4, 0, -1, 1, 0);
-- The rights key of the documents of each group ('' where the group has
-- none of its own: nobody but an administrator passes it).
UPDATE @AUTH@._opng_kinds
   SET klucz = IFNULL(ELT(grupa + 1, 'opng|rodzaj|ST', 'opng|rodzaj|ZT', 'opng|rodzaj|MG', 'opng|rodzaj|SI',
                          'opng|rodzaj|ZP', 'opng|rodzaj|WE', 'opng|rodzaj|KS', 'zmng|poziom', 'opng|rodzaj|PR',
                          'opng|rodzaj|BN', 'opng|rodzaj|KT', 'opng|rodzaj|RO', 'opng|rodzaj|SE', 'opng|rodzaj|KA',
                          '', '', '', 'opng|rodzaj|NN'), '');
